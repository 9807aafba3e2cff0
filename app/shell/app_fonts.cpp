#include "app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace {

const char *const iconFontResource = ":/qt/qml/Ravlo/assets/MaterialIcons-Regular.ttf";

QStringList textFontFamilies() {
    // Segoe UI carries Arabic on Windows; elsewhere Noto takes over, Latin
    // from Noto Sans and Arabic from the Arabic faces after it. A family the
    // system lacks is left out rather than looked for: every face of every
    // text would otherwise search the fonts for a stand-in first, a costly
    // search with fontconfig, on each start.
    QStringList families{u"Noto Sans"_s, u"Noto Sans Arabic"_s, u"Noto Naskh Arabic"_s, u"DejaVu Sans"_s};
    if (const QString segoe = u"Segoe UI"_s; QFontDatabase::hasFamily(segoe))
        families.prepend(segoe);
    return families;
}

} // namespace

QString iconFontFamily() {
    return u"Material Icons"_s;
}

void installApplicationFonts() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    if (QFontDatabase::addApplicationFont(QString::fromLatin1(iconFontResource)) < 0)
        qWarning() << "The icon font could not be loaded from" << iconFontResource;

    QFont font = QGuiApplication::font();
    font.setFamilies(textFontFamilies());
    QGuiApplication::setFont(font);
}
