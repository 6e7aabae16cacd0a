-- The work tables that report procedures fill for their layouts were tables of the folder,
-- shared by every workstation, so that two clerks printing at the same moment could read each
-- other's rows. Each connection has its own now (a temporary table of the same name, made as it
-- opens: worktables/), and the shared tables go: their rows were only what some workstation
-- printed last, and nothing reads them any more.
DROP TABLE IF EXISTS Billing.tbOrvaRepUnpaidBills;
DROP TABLE IF EXISTS Billing.tbBillSOAWork;
DROP TABLE IF EXISTS Billing.tbOrvaRepConsolidatedAR;
