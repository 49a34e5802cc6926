/*
 * Finds a function in a shared module by trying the folder beside the program, then the installed
 * place, then the build place.
 */
#include "ui/program_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace ui {

QFunctionPointer FindModuleFunction(const ProgramModule& module, const char* name) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList places = {programFolder + QLatin1Char('/') + QLatin1String(module.fileName),
                                programFolder + QStringLiteral("/../") + QLatin1String(module.installed),
                                QString::fromUtf8(module.built)};
    for (const QString& place : places) {
        QLibrary library(place);  // stays loaded when `library` goes
        // A library that fails to load or lacks the name yields null, and the search moves to the
        // next place.
        if (QFunctionPointer function = library.resolve(name)) return function;
    }
    return nullptr;
}

}  // namespace ui
