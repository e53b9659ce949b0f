/*
 * Turns a SystemFailure into the end of a Polish sentence, which the caller puts after its own
 * beginning. The system's code matters only for Other; for the named failures it is ignored. The
 * switch has no default, so a compiler that checks enum switches can point out a value added later
 * without a text.
 */
#include "SystemFailure.h"

QString failureInPolish(SystemFailure failure, int code)
{
    switch (failure) {
    case SystemFailure::NoFile: return QStringLiteral("nie ma takiego pliku.");
    case SystemFailure::NoFolder: return QStringLiteral("nie ma folderu, w którym miałby leżeć ten plik.");
    case SystemFailure::BadName: return QStringLiteral("takiej nazwy pliku albo folderu Windows nie przyjmuje.");
    case SystemFailure::NoRight: return QStringLiteral("brak uprawnień do tego pliku albo do jego folderu.");
    case SystemFailure::AFolder: return QStringLiteral("to folder, a nie plik.");
    case SystemFailure::InUse: return QStringLiteral("plik jest zajęty przez inny program; zamknij go i spróbuj jeszcze raz.");
    case SystemFailure::TooManyOpenFiles:
        return QStringLiteral("otwartych jest za dużo plików; zamknij inne programy i spróbuj jeszcze raz.");
    case SystemFailure::DiskFull: return QStringLiteral("na dysku nie ma już miejsca.");
    case SystemFailure::ReadOnlyDisk: return QStringLiteral("dysk jest tylko do odczytu.");
    case SystemFailure::TooBig: return QStringLiteral("plik byłby większy, niż pozwala ograniczenie rozmiaru plików.");
    case SystemFailure::NameTooLong: return QStringLiteral("nazwa pliku albo ścieżka jest za długa.");
    case SystemFailure::DiskError: return QStringLiteral("dysk zgłosił błąd odczytu albo zapisu.");
    case SystemFailure::DiskNotReady: return QStringLiteral("dysk nie jest gotowy (np. pendrive został wyjęty).");
    case SystemFailure::ShareDown: return QStringLiteral("dysk sieciowy nie odpowiada.");
    case SystemFailure::Other: break;
    }
    // Reached through Other, or by a value outside the enum. The number is what is left to look
    // the failure up by: code 71 gives "błąd systemu nr 71."
    return QStringLiteral("błąd systemu nr %1.").arg(code);
}
