# Two libraries of the include rule's own test: the platform one does not link the subsystem.
set(ORVA_LIBS "orva_platform_ui;orva_ledger")
set(ORVA_DIR_orva_platform_ui "${ROOT}/src/platform/ui")
set(ORVA_LINKS_orva_platform_ui "Qt6::Widgets")
set(ORVA_DIR_orva_ledger "${ROOT}/src/ledger")
set(ORVA_LINKS_orva_ledger "orva_platform_ui")
