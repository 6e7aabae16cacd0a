#pragma once

#include <QFile>
#include <QString>

#include <cstdio>

// One line of the table `make bench` prints at the end: a goal, the figure measured, met or not.
namespace benchgoals {

inline void record(const QString& goal, const QString& figure, bool met)
{
    std::printf("GOAL %-60s %-28s %s\n", qPrintable(goal), qPrintable(figure), met ? "met" : "NOT MET");
    std::fflush(stdout);
    const QString path = qEnvironmentVariable("ORVA_BENCH_GOALS");
    if (path.isEmpty())
        return;
    QFile out(path);
    if (out.open(QIODevice::Append))
        out.write(QStringLiteral("%1\t%2\t%3\n")
                      .arg(goal, figure, met ? QStringLiteral("yes") : QStringLiteral("NO"))
                      .toUtf8());
}

}  // namespace benchgoals
