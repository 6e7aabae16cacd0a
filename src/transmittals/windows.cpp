/*
 * Ties each of the five transmittal window classes to the text key that the window catalog files
 * it under.
 */
#include "transmittals/windows.h"

#include "startup/windowcatalog.h"
#include "transmittals/frmInvoiceCancellation.h"
#include "transmittals/frmInvoiceReprinting.h"
#include "transmittals/frmInvoicing.h"
#include "transmittals/frmListOfLumpsumPayments.h"
#include "transmittals/frmUpdateLumpsum.h"

namespace transmittals {

void registerWindows()
{
    // The compiler checks the class but not the key, which repeats the class name letter for
    // letter.
    orva::registerWindow<frmInvoicing>(QStringLiteral("frmInvoicing"));
    orva::registerWindow<frmInvoiceReprinting>(QStringLiteral("frmInvoiceReprinting"));
    orva::registerWindow<frmInvoiceCancellation>(QStringLiteral("frmInvoiceCancellation"));
    orva::registerWindow<frmListOfLumpsumPayments>(QStringLiteral("frmListOfLumpsumPayments"));
    orva::registerWindow<frmUpdateLumpsum>(QStringLiteral("frmUpdateLumpsum"));
}

}  // namespace transmittals
