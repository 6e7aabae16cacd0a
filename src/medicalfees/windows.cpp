#include "medicalfees/frmIndividualAssess.h"
#include "medicalfees/frmMedicalFeeCollection.h"
#include "medicalfees/frmMedicalStaffBenefits.h"
#include "medicalfees/frmPayment.h"
#include "medicalfees/medicalfees.h"

namespace medicalfees {

void registerWindows()
{
    orva::registerWindow<frmIndividualAssess>(QStringLiteral("frmIndividualAssess"));
    orva::registerWindow<frmPayment>(QStringLiteral("frmPayment"));
    orva::registerWindow<frmMedicalFeeCollection>(QStringLiteral("frmMedicalFeeCollection"));
    orva::registerWindow<frmMedicalStaffBenefits>(QStringLiteral("frmMedicalStaffBenefits"));
}

}  // namespace medicalfees
