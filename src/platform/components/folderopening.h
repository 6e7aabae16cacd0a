#pragma once

#include <QObject>
#include <QString>

#include "platform/db/connection.h"

namespace components {

// The login's opening of a data folder: hospitaldb::openDataFolder, run off the window's thread,
// so that bringing up an older folder (or waiting for another workstation doing so) never freezes
// the login; a window says what is happening when the opening takes longer than a moment. Raises
// db::Error as the opening does.
// Then, on a connection of its own in the background, it builds the indexes an older folder's first
// opening left out (hospitaldb::buildLeftOutIndexes), unless another workstation is building them.
db::Connection openDataFolderShowingProgress(const QString& folder);

// What the main window's status bar says of that build ("Indexes being built: N of M"), empty
// when none runs. Lives on the window's thread.
class IndexBuildStatus : public QObject {
    Q_OBJECT
public:
    static IndexBuildStatus& instance();
    QString text() const { return m_text; }
    void setText(const QString& text);

signals:
    void changed(const QString& text);

private:
    QString m_text;
};

}  // namespace components
