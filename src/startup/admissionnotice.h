#pragma once

#include <QObject>

#include "platform/components/admission.h"

namespace orva {

// The one notice by which windows tell each other that an admission's record changed (its
// account, say): the window that changed it announces it; a window that shows the admission
// listens, and none calls another.
class AdmissionNotice : public QObject {
    Q_OBJECT

public:
    static AdmissionNotice& instance();

signals:
    void admissionChanged(const components::AdmissionRef& admission);
};

// Tells every listening window that admission (its number, hospital number and account as they
// now stand) changed.
void announceAdmissionChanged(const components::AdmissionRef& admission);

}  // namespace orva
