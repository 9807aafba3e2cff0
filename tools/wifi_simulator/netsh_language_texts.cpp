/*
 * Holds the wording of netsh's output in English, French and Arabic, one filled-in struct per
 * language. Each builder starts from an empty struct and assigns its fields one by one, so a text
 * left out stays an empty string and still compiles. The lookup builds all three on its first
 * call, keeps them for the rest of the program and hands out references by language code. Markers
 * such as %1 stay in the texts for the caller to fill.
 */
#include "netsh_language_texts.h"

#include <QList>

namespace {

// French texts are assembled from this constant, so it must be initialised before the first lookup
// builds them. Building the list inside the lookup function, not at namespace scope, keeps that
// order for calls made once the program is running.
const QString nbsp = QStringLiteral("\u00a0");

// These texts also serve every unknown language code. The line-start mark is left unset, so
// English lines begin directly with their text.
NetshLanguageTexts english() {
    NetshLanguageTexts t;
    t.code = QStringLiteral("en");
    // The separator carries its own spaces, so labels and values are stored without any.
    t.colon = QStringLiteral(" : ");
    // The number replaces %1: a band of 5 reads "5 GHz".
    t.gigahertz = QStringLiteral("%1 GHz");
    t.decimalSeparator = u'.';
    // The count is part of the sentence and not a marker, so this text suits exactly one
    // interface. Its trailing space belongs to the line.
    t.interfaceCount = QStringLiteral("There is 1 interface on the system: ");
    t.name = QStringLiteral("Name");
    t.description = QStringLiteral("Description");
    t.physicalAddress = QStringLiteral("Physical address");
    t.interfaceType = QStringLiteral("Interface type");
    t.primary = QStringLiteral("Primary");
    t.state = QStringLiteral("State");
    // "connected" is contained in "disconnected", and the French and Arabic pairs overlap in the
    // same way. Code that reads this output must compare the whole value, not search for the word.
    t.connected = QStringLiteral("connected");
    t.disconnected = QStringLiteral("disconnected");
    t.accessPointBssid = QStringLiteral("AP BSSID");
    t.band = QStringLiteral("Band");
    t.channel = QStringLiteral("Channel");
    t.networkType = QStringLiteral("Network type");
    t.infrastructure = QStringLiteral("Infrastructure");
    t.radioType = QStringLiteral("Radio type");
    t.authentication = QStringLiteral("Authentication");
    // Kept apart from the encryption label further down: English uses two words, while French and
    // Arabic use the same one for both.
    t.cipher = QStringLiteral("Cipher");
    t.connectionMode = QStringLiteral("Connection mode");
    // The value shown for the connection mode, while the later profile field is the label of a
    // line. Both hold the same word in all three languages, but they are separate so that a
    // translation can differ.
    t.profileMode = QStringLiteral("Profile");
    t.receiveRate = QStringLiteral("Receive rate (Mbps)");
    t.transmitRate = QStringLiteral("Transmit rate (Mbps)");
    t.signal = QStringLiteral("Signal");
    t.profile = QStringLiteral("Profile");
    t.radioStatus = QStringLiteral("Radio status");
    t.hardwareOn = QStringLiteral("Hardware On");
    t.softwareOn = QStringLiteral("Software On");
    t.softwareOff = QStringLiteral("Software Off");
    t.hostedNetworkStatus = QStringLiteral("Hosted network status");
    t.notAvailable = QStringLiteral("Not available");
    t.interfaceName = QStringLiteral("Interface name");
    // The singular is a sentence of its own with no marker, since the verb and noun change with
    // the number. The plural takes the count: 3 gives "There are 3 networks currently visible."
    t.oneNetworkVisible = QStringLiteral("There is 1 network currently visible.");
    t.networksVisible = QStringLiteral("There are %1 networks currently visible.");
    t.encryption = QStringLiteral("Encryption");
    t.noEncryption = QStringLiteral("None");
    t.open = QStringLiteral("Open");
    t.bssLoad = QStringLiteral("Bss Load");
    t.connectedStations = QStringLiteral("Connected Stations");
    t.channelUtilization = QStringLiteral("Channel Utilization");
    t.mediumCapacity = QStringLiteral("Medium Available Capacity");
    t.basicRates = QStringLiteral("Basic rates (Mbps)");
    t.noWirelessInterface = QStringLiteral("There is no wireless interface on the system.");
    // The adjacent pieces form one string without a line break, so each piece must end with the
    // space that separates it from the next.
    t.locationFirstLine = QStringLiteral("Network shell commands need location permission to access WLAN "
                                         "information. Turn on Location services "
                                         "on the Location page in Privacy & security settings.");
    // The text stops at the colon: the URI has no field in this struct, and neither does the
    // command announced by the next text.
    t.locationPageUri = QStringLiteral("Here is the URI for the Location page in the Settings app:");
    t.locationOpenHint =
        QStringLiteral("To open the Location page in the Settings app, hold down the Ctrl key and "
                       "select the link, or run the following command:");
    t.locationRunHint =
        QStringLiteral("Or, to open the Location page from the Run dialog box, press Windows logo "
                       "key + R, and then copy and paste the URI above.");
    // The error number is written into the sentence. Windows uses code 5 for denied access, which
    // fits the elevation message below.
    t.locationFunctionError = QStringLiteral("Function WlanQueryInterface returns error 5:");
    t.elevationRequired =
        QStringLiteral("The requested operation requires elevation (Run as administrator).");
    t.radioPoweredDown = QStringLiteral("The wireless local area network interface is powered down and "
                                        "doesn't support the requested operation.");
    // Qt's arg() fills the lowest-numbered marker first, so %1 must stay the profile and %2 the
    // interface in every language, wherever the words fall. "Home" and "Wi-Fi" give "Profile Home
    // is added on interface Wi-Fi."
    t.profileAdded = QStringLiteral("Profile %1 is added on interface %2.");
    t.profileUpdated = QStringLiteral("Profile %1 is updated on interface %2.");
    t.fileNotFound = QStringLiteral("The system cannot find the file specified.");
    // The quotes are part of the text here, unlike in the added and updated messages, where the
    // names stand bare.
    t.profileDeleted = QStringLiteral("Profile \"%1\" is deleted from interface \"%2\".");
    t.profileNotFound = QStringLiteral("Profile \"%1\" is not found on any interface.");
    t.connectRequestCompleted = QStringLiteral("Connection request was completed successfully.");
    t.noProfileAssigned = QStringLiteral("There is no profile \"%1\" assigned to the specified interface.");
    t.networkNotAvailable =
        QStringLiteral("The network specified by profile \"%1\" is not available to connect.");
    t.disconnectCompleted =
        QStringLiteral("Disconnection request was completed successfully for interface \"%1\".");
    t.commandNotFound = QStringLiteral("The following command was not found: %1.");
    return t;
}

// French typography: a no-break space before every colon, a decimal comma.
NetshLanguageTexts french() {
    NetshLanguageTexts t;
    t.code = QStringLiteral("fr");
    // A no-break space comes before the colon and an ordinary one after it. Code that looks for "
    // : " with two ordinary spaces finds no separator in French output.
    t.colon = nbsp + QStringLiteral(": ");
    t.gigahertz = QStringLiteral("%1") + nbsp + QStringLiteral("GHz");
    // A band of 2.4 is thus written with a comma, as 2,4, and must not be read with a parser that
    // expects a dot.
    t.decimalSeparator = u',';
    // The sentence brings its own no-break space and colon, because the shared separator is only
    // for labels and values.
    t.interfaceCount = QStringLiteral("Il existe 1 interface sur le système") + nbsp + QStringLiteral(": ");
    t.name = QStringLiteral("Nom");
    t.description = QStringLiteral("Description");
    t.physicalAddress = QStringLiteral("Adresse physique");
    // French texts use the typographic apostrophe (U+2019), so a search with the plain ASCII one
    // does not match them.
    t.interfaceType = QStringLiteral("Type d’interface");
    t.primary = QStringLiteral("Principal");
    t.state = QStringLiteral("État");
    t.connected = QStringLiteral("connecté");
    t.disconnected = QStringLiteral("déconnecté");
    t.accessPointBssid = QStringLiteral("BSSID AP");
    t.band = QStringLiteral("Bande");
    t.channel = QStringLiteral("Canal");
    t.networkType = QStringLiteral("Type de réseau");
    t.infrastructure = QStringLiteral("Infrastructure");
    t.radioType = QStringLiteral("Type de radio");
    t.authentication = QStringLiteral("Authentification");
    // The same word as the encryption label below, so in French the label alone does not tell the
    // two lines apart.
    t.cipher = QStringLiteral("Chiffrement");
    t.connectionMode = QStringLiteral("Mode de connexion");
    t.profileMode = QStringLiteral("Profil");
    t.receiveRate = QStringLiteral("Réception (Mbits/s)");
    t.transmitRate = QStringLiteral("Transmission (Mbits/s)");
    t.signal = QStringLiteral("Signal");
    t.profile = QStringLiteral("Profil");
    t.radioStatus = QStringLiteral("État de la radio");
    t.hardwareOn = QStringLiteral("Matériel activé");
    t.softwareOn = QStringLiteral("Logiciel activé");
    t.softwareOff = QStringLiteral("Logiciel désactivé");
    t.hostedNetworkStatus = QStringLiteral("État du réseau hébergé");
    t.notAvailable = QStringLiteral("Non disponible");
    t.interfaceName = QStringLiteral("Nom de l’interface");
    t.oneNetworkVisible = QStringLiteral("Il y a actuellement 1 réseau visible.");
    t.networksVisible = QStringLiteral("Il y a actuellement %1 réseaux visibles.");
    t.encryption = QStringLiteral("Chiffrement");
    t.noEncryption = QStringLiteral("Aucun");
    t.open = QStringLiteral("Ouvrir");
    t.bssLoad = QStringLiteral("Charge BSS");
    t.connectedStations = QStringLiteral("Stations connectées");
    t.channelUtilization = QStringLiteral("Utilisation du canal");
    t.mediumCapacity = QStringLiteral("Capacité disponible du support");
    t.basicRates = QStringLiteral("Taux de base (Mbits/s)");
    t.noWirelessInterface = QStringLiteral("Il n’y a aucune interface sans fil sur le système.");
    // One long string cut to fit the source width; the space at the end of each piece keeps the
    // words apart.
    t.locationFirstLine = QStringLiteral(
        "Les commandes de l’environnement réseau nécessitent une autorisation d’accès à l’emplacement pour "
        "accéder aux informations WLAN. Activez les services de localisation dans la page Emplacement des "
        "paramètres Confidentialité et sécurité.");
    // The colon ends the line, so no space follows it, unlike in the label separator.
    t.locationPageUri = QStringLiteral("Voici l’URI de la page Emplacement dans l’application Paramètres") +
                        nbsp + QStringLiteral(":");
    t.locationOpenHint =
        QStringLiteral("Pour ouvrir la page Emplacement dans l’application Paramètres, maintenez "
                       "la touche Ctrl enfoncée et sélectionnez le lien, ou exécutez la commande "
                       "suivante") +
        nbsp + QStringLiteral(":");
    t.locationRunHint =
        QStringLiteral("Ou, pour ouvrir la page Emplacement à partir de la boîte de dialogue "
                       "Exécuter, appuyez sur la touche Windows + R, puis copiez et collez l’URI "
                       "ci-dessus.");
    t.locationFunctionError =
        QStringLiteral("La fonction WlanQueryInterface retourne l’erreur 5") + nbsp + QStringLiteral(":");
    t.elevationRequired =
        QStringLiteral("L’opération demandée nécessite une élévation (Exécuter en tant qu’administrateur).");
    t.radioPoweredDown =
        QStringLiteral("L’interface de réseau local sans fil est hors tension et ne prend pas en "
                       "charge l’opération demandée.");
    t.profileAdded = QStringLiteral("Le profil %1 est ajouté sur l’interface %2.");
    t.profileUpdated = QStringLiteral("Le profil %1 est mis à jour sur l’interface %2.");
    t.fileNotFound = QStringLiteral("Le fichier spécifié est introuvable.");
    // The no-break spaces sit inside the guillemets and keep each name on the same line as its
    // quotes. With "Home" and "Wi-Fi" the names read « Home » and « Wi-Fi ».
    t.profileDeleted = QStringLiteral("Le profil «") + nbsp + QStringLiteral("%1") + nbsp +
                       QStringLiteral("» est supprimé de l’interface «") + nbsp + QStringLiteral("%2") +
                       nbsp + QStringLiteral("».");
    t.profileNotFound = QStringLiteral("Le profil «") + nbsp + QStringLiteral("%1") + nbsp +
                        QStringLiteral("» est introuvable sur toutes les interfaces.");
    t.connectRequestCompleted = QStringLiteral("La demande de connexion a été effectuée.");
    // The sentence mentions the interface without naming it, so it takes only the profile.
    t.noProfileAssigned = QStringLiteral("Aucun profil «") + nbsp + QStringLiteral("%1") + nbsp +
                          QStringLiteral("» n’est affecté à l’interface spécifiée.");
    t.networkNotAvailable = QStringLiteral("Le réseau spécifié par le profil «") + nbsp +
                            QStringLiteral("%1") + nbsp +
                            QStringLiteral("» n’est pas disponible pour la connexion.");
    // Here %1 is the interface; in the profile messages above it is the profile.
    t.disconnectCompleted = QStringLiteral("La demande de déconnexion a été effectuée pour l’interface «") +
                            nbsp + QStringLiteral("%1") + nbsp + QStringLiteral("».");
    // The French sentence ends with the command itself, whereas the English and Arabic ones close
    // with a full stop.
    t.commandNotFound =
        QStringLiteral("La commande suivante est introuvable") + nbsp + QStringLiteral(": %1.");
    return t;
}

// Every Arabic line begins with a right-to-left mark, so a console shows it right to left.
NetshLanguageTexts arabic() {
    NetshLanguageTexts t;
    t.code = QStringLiteral("ar");
    // Only Arabic sets this mark. It is invisible but still a character, so code that compares the
    // start of a line has to allow for it. The texts below do not contain it themselves.
    t.lineStart = QStringLiteral("\u200f");
    // Arabic uses the same separator and decimal point as English; the French typography does not
    // apply.
    t.colon = QStringLiteral(" : ");
    t.gigahertz = QStringLiteral("%1 GHz");
    t.decimalSeparator = u'.';
    // The number one is written as a word, so this line holds no digit to read a count from. The
    // sentence for a single visible network does the same.
    t.interfaceCount = QStringLiteral("توجد واجهة واحدة على النظام: ");
    t.name = QStringLiteral("الاسم");
    t.description = QStringLiteral("الوصف");
    t.physicalAddress = QStringLiteral("العنوان الفعلي");
    t.interfaceType = QStringLiteral("نوع الواجهة");
    t.primary = QStringLiteral("أساسية");
    t.state = QStringLiteral("الحالة");
    t.connected = QStringLiteral("متصل");
    t.disconnected = QStringLiteral("غير متصل");
    // Left in Latin letters and identical to the English label, so this line mixes both writing
    // directions.
    t.accessPointBssid = QStringLiteral("AP BSSID");
    t.band = QStringLiteral("النطاق");
    t.channel = QStringLiteral("القناة");
    t.networkType = QStringLiteral("نوع الشبكة");
    t.infrastructure = QStringLiteral("البنية الأساسية");
    t.radioType = QStringLiteral("نوع الراديو");
    t.authentication = QStringLiteral("المصادقة");
    t.cipher = QStringLiteral("التشفير");
    t.connectionMode = QStringLiteral("وضع الاتصال");
    // Equal to the profile label below, as in the other languages.
    t.profileMode = QStringLiteral("ملف التعريف");
    // The unit is translated too, so the Latin "Mbps" cannot be used to find the rate lines in
    // Arabic output.
    t.receiveRate = QStringLiteral("معدل الاستلام (ميجابت/ث)");
    t.transmitRate = QStringLiteral("معدل الإرسال (ميجابت/ث)");
    t.signal = QStringLiteral("الإشارة");
    t.profile = QStringLiteral("ملف التعريف");
    t.radioStatus = QStringLiteral("حالة الراديو");
    t.hardwareOn = QStringLiteral("الجهاز قيد التشغيل");
    t.softwareOn = QStringLiteral("البرنامج قيد التشغيل");
    t.softwareOff = QStringLiteral("البرنامج متوقف عن التشغيل");
    t.hostedNetworkStatus = QStringLiteral("حالة الشبكة المستضافة");
    t.notAvailable = QStringLiteral("غير متوفرة");
    t.interfaceName = QStringLiteral("اسم الواجهة");
    t.oneNetworkVisible = QStringLiteral("هناك شبكة واحدة مرئية حاليًا.");
    t.networksVisible = QStringLiteral("هناك %1 من الشبكات المرئية حاليًا.");
    t.encryption = QStringLiteral("التشفير");
    t.noEncryption = QStringLiteral("بلا");
    t.open = QStringLiteral("مفتوحة");
    t.bssLoad = QStringLiteral("حمل BSS");
    t.connectedStations = QStringLiteral("المحطات المتصلة");
    t.channelUtilization = QStringLiteral("استخدام القناة");
    t.mediumCapacity = QStringLiteral("السعة المتاحة للوسيط");
    t.basicRates = QStringLiteral("المعدلات الأساسية (ميجابت/ث)");
    t.noWirelessInterface = QStringLiteral("لا توجد واجهة لاسلكية على النظام.");
    t.locationFirstLine =
        QStringLiteral("تحتاج أوامر واجهة الشبكة إلى إذن الموقع للوصول إلى معلومات WLAN. شغّل "
                       "خدمات الموقع في صفحة الموقع ضمن إعدادات الخصوصية والأمان.");
    t.locationPageUri = QStringLiteral("إليك عنوان URI لصفحة الموقع في تطبيق الإعدادات:");
    t.locationOpenHint = QStringLiteral("لفتح صفحة الموقع في تطبيق الإعدادات، اضغط باستمرار على المفتاح Ctrl "
                                        "وحدد الارتباط، أو شغّل الأمر التالي:");
    t.locationRunHint =
        QStringLiteral("أو لفتح صفحة الموقع من مربع الحوار تشغيل، اضغط على مفتاح شعار Windows + "
                       "R، ثم انسخ عنوان URI أعلاه والصقه.");
    // The function name and the digit stay as in English; only the words around them are
    // translated.
    t.locationFunctionError = QStringLiteral("ترجع الدالة WlanQueryInterface الخطأ 5:");
    t.elevationRequired = QStringLiteral("تتطلب العملية المطلوبة رفع مستوى الصلاحيات (التشغيل كمسؤول).");
    t.radioPoweredDown =
        QStringLiteral("واجهة الشبكة المحلية اللاسلكية متوقفة عن التشغيل ولا تدعم العملية المطلوبة.");
    // The string is stored in reading order, with %1 ahead of %2, even where an editor displays
    // the mixed directions differently.
    t.profileAdded = QStringLiteral("تمت إضافة ملف التعريف %1 على الواجهة %2.");
    t.profileUpdated = QStringLiteral("تم تحديث ملف التعريف %1 على الواجهة %2.");
    t.fileNotFound = QStringLiteral("تعذر على النظام العثور على الملف المحدد.");
    // Plain double quotes as in English, not the French guillemets.
    t.profileDeleted = QStringLiteral("تم حذف ملف التعريف \"%1\" من الواجهة \"%2\".");
    t.profileNotFound = QStringLiteral("ملف التعريف \"%1\" غير موجود على أي واجهة.");
    t.connectRequestCompleted = QStringLiteral("تم إكمال طلب الاتصال بنجاح.");
    t.noProfileAssigned = QStringLiteral("لا يوجد ملف تعريف \"%1\" معيّن للواجهة المحددة.");
    t.networkNotAvailable = QStringLiteral("الشبكة المحددة بواسطة ملف التعريف \"%1\" غير متوفرة للاتصال.");
    t.disconnectCompleted = QStringLiteral("تم إكمال طلب قطع الاتصال بنجاح للواجهة \"%1\".");
    t.commandNotFound = QStringLiteral("لم يتم العثور على الأمر التالي: %1.");
    return t;
}

} // namespace

// The code must match exactly, including case: "fr" finds French, while "FR" or "fr-FR" falls
// through to English.
const NetshLanguageTexts &netshLanguageTexts(const QString &code) {
    // Built once, on the first call, and never changed afterwards, so the returned references stay
    // valid until the program's static objects are destroyed. English must stay first, because the
    // fallback takes the first entry. A new language needs its builder listed here and a code of
    // its own, since the first match wins.
    static const QList<NetshLanguageTexts> all{english(), french(), arabic()};
    for (const NetshLanguageTexts &texts : all) {
        if (texts.code == code)
            return texts;
    }
    // An empty or unknown code is not an error: the caller still gets a complete set of texts.
    return all.constFirst();
}
