#include "medicalfees/frmIndividualAssess.h"
#include "medicalfees/frmPayment.h"
#include "medicalfees/medicalfees.h"

namespace medicalfees {

void registerWindows()
{
    orva::registerWindow<frmIndividualAssess>(QStringLiteral("frmIndividualAssess"));
    orva::registerWindow<frmPayment>(QStringLiteral("frmPayment"));
}

}  // namespace medicalfees
