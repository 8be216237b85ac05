#include "Identity.h"

#include <QGuiApplication>

#include "Startup.h"
#include "VersionRecord.h"

namespace {
// The version record in the executable itself, where a version resource
// would be: `readelf -p .pelora.version pelora` shows it.
[[gnu::used, gnu::section(".pelora.version")]] const char Record[] = PELORA_VERSION_RECORD;
}  // namespace

void SetApplicationIdentity() {
    // The product's name is also the caption of every message box shown
    // before the start sequence sets the title.
    QCoreApplication::setApplicationName(ApplicationTitle);
    QCoreApplication::setApplicationVersion(VersionRecord::ProductVersion);
    QCoreApplication::setOrganizationName(VersionRecord::CompanyName);
    QGuiApplication::setDesktopFileName(VersionRecord::DesktopEntry);
}
