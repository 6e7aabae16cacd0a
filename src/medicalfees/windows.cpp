/*
 * Registers the clinic-account windows, each class under a text equal to its class name.
 */
#include "medicalfees/frmIndividualAssess.h"
#include "medicalfees/frmMedicalFeeCollection.h"
#include "medicalfees/frmMedicalStaffBenefits.h"
#include "medicalfees/frmPayment.h"
#include "medicalfees/frmRentals.h"
#include "medicalfees/frmZIQRentals.h"
#include "medicalfees/medicalfees.h"

namespace medicalfees {

// The names are separate literals, not derived from the classes, so renaming a class leaves its
// registered name unchanged until the text is edited too.
void registerWindows()
{
    orva::registerWindow<frmIndividualAssess>(QStringLiteral("frmIndividualAssess"));
    orva::registerWindow<frmPayment>(QStringLiteral("frmPayment"));
    orva::registerWindow<frmRentals>(QStringLiteral("frmRentals"));
    orva::registerWindow<frmZIQRentals>(QStringLiteral("frmZIQRentals"));
    orva::registerWindow<frmMedicalFeeCollection>(QStringLiteral("frmMedicalFeeCollection"));
    orva::registerWindow<frmMedicalStaffBenefits>(QStringLiteral("frmMedicalStaffBenefits"));
}

}  // namespace medicalfees
