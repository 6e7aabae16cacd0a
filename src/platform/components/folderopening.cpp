/*
 * Opens the data folder on a worker thread while the calling thread runs an event loop that keeps
 * a progress window alive. The worker leaves either a connection or an error, which is read only
 * after the thread has ended. A successful opening then starts the background index build, whose
 * progress reaches the shared IndexBuildStatus as text.
 */
#include "platform/components/folderopening.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

#include "hospitaldb/datafolder.h"
#include "platform/db/error.h"

namespace components {

namespace {

// An opening that writes nothing takes a few milliseconds: the window appears only for a longer one.
constexpr int kShowAfterMs = 400;

// The background build of the folder last opened, stopped when the program ends.
class BuildHolder : public QObject {
public:
    explicit BuildHolder(QObject* parent) : QObject(parent) { }
    std::unique_ptr<hospitaldb::IndexBuilder> builder;
};

void startIndexBuild(const QString& folder)
{
    // The holder is a child of the application object and dies with it; the QPointer then reads
    // null and the next call makes a new one.
    static QPointer<BuildHolder> holder;
    if (!holder) {
        holder = new BuildHolder(QCoreApplication::instance());
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, holder,
                         [h = holder.data()] { h->builder.reset(); });
    }
    IndexBuildStatus* status = &IndexBuildStatus::instance();
    const auto tell = [status](const QString& text) {
        QMetaObject::invokeMethod(status, [status, text] { status->setText(text); }, Qt::QueuedConnection);
    };
    // Dropped first, because assignment alone would construct the new builder while the old one
    // still existed.
    holder->builder.reset();
    holder->builder = std::make_unique<hospitaldb::IndexBuilder>(
        folder, hospitaldb::Options{},
        [tell](int built, int total) {
            // 3 of 8 gives a progress text; 8 of 8 gives an empty one, which clears the status.
            tell(built < total ? hospitaldb::indexBuildText(built, total) : QString());
        },
        [tell] { tell(QString()); });
}

}  // namespace

IndexBuildStatus& IndexBuildStatus::instance()
{
    static IndexBuildStatus status;
    return status;
}

void IndexBuildStatus::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed(text);
}

db::Connection openDataFolderShowingProgress(const QString& folder)
{
    // Without a widget application the folder is opened directly on the calling thread, and no
    // index build is started.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return hospitaldb::openDataFolder(folder);

    QProgressDialog window;
    window.setWindowTitle(QStringLiteral("Opening the data folder"));
    window.setLabelText(QStringLiteral("Opening the data folder..."));
    window.setCancelButton(nullptr);
    window.setRange(0, 0);
    window.setMinimumDuration(24 * 3600 * 1000);  // shown by the timer below, not by a value
    window.setWindowModality(Qt::ApplicationModal);
    window.setMinimumWidth(520);
    // The window is the timer's context, so an opening done in 50 ms destroys it and the timer
    // never fires.
    QTimer::singleShot(kShowAfterMs, &window, [&window] { window.show(); });

    const hospitaldb::OpeningProgress progress = [&window](const QString& text, int step, int steps) {
        QMetaObject::invokeMethod(
            &window,
            [&window, text, step, steps] {
                window.setLabelText(text);
                window.setRange(0, steps);
                if (steps > 0)
                    window.setValue(step);
                // Comes after setValue, since a progress dialog by default hides itself when its
                // value reaches the maximum.
                window.show();
            },
            Qt::QueuedConnection);
    };
    // The connection is made on the worker and used on this thread only once the worker is done.
    db::Connection connection;
    // Carries the worker's exception across to this thread, where it is thrown again.
    std::optional<db::Error> failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            connection = hospitaldb::openDataFolder(folder, {}, progress);
        } catch (const db::Error& e) {
            failure = e;
        }
    }));
    QEventLoop loop;
    // The loop belongs to this thread, so quit arrives as a queued event and still ends the loop
    // if the worker finishes before exec() begins.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread really ends; waiting makes the results
    // complete and lets the QThread be destroyed.
    worker->wait();
    window.hide();
    if (failure)
        throw *failure;
    startIndexBuild(folder);
    return connection;
}

}  // namespace components
