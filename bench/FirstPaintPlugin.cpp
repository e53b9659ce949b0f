// The Windows build's first-paint probe. Windows has no LD_PRELOAD, so the probe is a Qt
// generic plugin, which any Qt program loads when started with "-plugin firstpaint:FILE":
// the program itself still carries no bench code. When the first window has been painted
// and handed to the window system, it writes the peak working set (kB) to FILE and ends
// the process at once; windows-startup.sh times the process from its start to its end.

#include "FirstPaintWatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QGenericPlugin>

#include <windows.h>
#include <psapi.h>

class FirstPaintPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "firstpaint.json")

public:
    QObject *create(const QString &key, const QString &file) override
    {
        if (key != QLatin1String("firstpaint"))
            return nullptr;
        auto *watch = new FirstPaintWatch([file] {
            PROCESS_MEMORY_COUNTERS counters{};
            GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
            QFile out(file);
            if (out.open(QIODevice::WriteOnly))
                out.write(QByteArray::number(qulonglong(counters.PeakWorkingSetSize / 1024)) + '\n');
            out.close();
            ExitProcess(out.error() == QFileDevice::NoError ? 0 : 1);
        });
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "FirstPaintPlugin.moc"
