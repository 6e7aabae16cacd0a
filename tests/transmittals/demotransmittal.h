#pragma once

// A transmittal of the demo hospital as the transmittal window hands it to its generation: two
// admissions of PALAYAN FOODS (2001) and the list's blank row, for the generation's tests and
// for the stress harness.

#include <QDate>

#include "transmittals/modtransmittal.h"

namespace demotransmittal {

inline transmittals::Generation palayanTransmittal()
{
    transmittals::Generation g;
    g.site = QStringLiteral("DEFAULT");
    g.code = QStringLiteral("2001");
    g.rows = {{QStringLiteral("100203"), QStringLiteral("6,500.00"), QStringLiteral("2001")},
              {QStringLiteral("100204"), QStringLiteral("7,250.00"), QStringLiteral("2001 ")},
              {QString(), QString(), QString()}};
    g.userName = QStringLiteral("DEMO BILLING CLERK");
    g.userId = QStringLiteral("1001");
    g.today = QDate(2026, 12, 1);
    return g;
}

}  // namespace demotransmittal
