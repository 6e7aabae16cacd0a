/*
 * Keeps the one shared notice object and sends an admission change to its listeners as a signal.
 */
#include "startup/admissionnotice.h"

namespace orva {

AdmissionNotice& AdmissionNotice::instance()
{
    static AdmissionNotice notice;
    return notice;
}

void announceAdmissionChanged(const components::AdmissionRef& admission)
{
    emit AdmissionNotice::instance().admissionChanged(admission);
}

}  // namespace orva
