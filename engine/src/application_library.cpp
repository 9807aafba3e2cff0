/*
 * Turns a project's start settings into a running application: it makes the library path absolute,
 * loads the library, calls its entry point and finds the root window by comparing Qt's top-level
 * windows before and after that call. A step that fails leaves its reason in *failure and returns
 * null. The Qt application object must exist first, since the program's folder and the window list
 * depend on it.
 */
#include "application_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickWindow>
#include <QSet>
#include <QWindow>

#include <vector>

namespace engine {

QString resolveProjectPath(const std::string &path) {
    const QString text = QString::fromStdString(path);
    // An empty path stays empty rather than becoming the program's folder, which the engine would
    // then search for fonts.
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QDir::fromNativeSeparators(text));
}

QQuickWindow *startApplication(const EngineProject &project, QString *failure) {
    const QString libraryPath = resolveProjectPath(project.applicationLibrary);
    if (!QFileInfo::exists(libraryPath)) {
        *failure = QStringLiteral("application library not found: %1").arg(libraryPath);
        return nullptr;
    }
    // Deliberately leaked: unloading would pull code from under live objects.
    auto *library = new QLibrary(libraryPath);
    if (!library->load()) {
        *failure = library->errorString();
        return nullptr;
    }
    const std::string entryName =
        project.entryPointName.empty() ? std::string(defaultEntryPointName) : project.entryPointName;
    const auto entry = reinterpret_cast<EntryPoint>(library->resolve(entryName.c_str()));
    if (!entry) {
        *failure = QStringLiteral("entry point %1 not found in %2")
                       .arg(QString::fromStdString(entryName), libraryPath);
        return nullptr;
    }

    std::vector<const char *> argv;
    for (const std::string &argument : project.entryPointArguments)
        argv.push_back(argument.c_str());
    // The closing null is not counted: two arguments make three entries and an argc of 2.
    argv.push_back(nullptr);

    const QList<QWindow *> before = QGuiApplication::topLevelWindows();
    // Windows that existed before the call must not be taken for the application's root.
    const QSet<QWindow *> existing(before.begin(), before.end());
    if (const int code = entry(int(argv.size() - 1), argv.data()); code != 0) {
        *failure = QStringLiteral("the application's entry point returned %1").arg(code);
        return nullptr;
    }
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // New windows that are not Qt Quick windows are passed over.
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window);
            quickWindow && !existing.contains(window))
            return quickWindow;
    }
    *failure = QStringLiteral("the application brought up no window");
    return nullptr;
}

} // namespace engine
