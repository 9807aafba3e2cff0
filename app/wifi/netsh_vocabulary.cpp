/*
 * Holds the wording netsh uses in nine display languages as one constant table, and answers
 * lookups over it. The table is built on first use and then shared by reference, and both the code
 * list and the merged label lists are derived from it on each call, so a language added to the
 * table reaches them without another edit. The network name check and the unit list stand apart
 * from the table and do not depend on a language.
 */
#include "netsh_vocabulary.h"

#include <algorithm>

namespace NetshVocabulary {

const QList<NetshLanguage> &languages() {
    // Entries are filled by position, in the field order of NetshLanguage. Every field after the
    // code is a QStringList, so two swapped lists still compile and only show up as wrong matches.
    // A field takes several spellings where the wording varies, as with "Ouvrir" and "Ouvert".
    // Labels keep their capitals here, while the refusal phrases are in lower case already.
    static const QList<NetshLanguage> table{
        {QStringLiteral("en"),
         {QStringLiteral("Authentication")},
         {QStringLiteral("Channel")},
         {QStringLiteral("Profile")},
         {QStringLiteral("Open")},
         {QStringLiteral("Personal")},
         {QStringLiteral("Enterprise")},
         {QStringLiteral("no wireless interface")},
         {QStringLiteral("location permission")},
         {QStringLiteral("requires elevation"), QStringLiteral("access is denied")}},
        {QStringLiteral("ar"),
         {QStringLiteral("المصادقة")},
         {QStringLiteral("القناة"), QStringLiteral("قناة")},
         {QStringLiteral("ملف التعريف")},
         {QStringLiteral("مفتوحة"), QStringLiteral("مفتوح")},
         {QStringLiteral("الشخصي")},
         {QStringLiteral("المؤسسة")},
         {QStringLiteral("لا توجد واجهة لاسلكية")},
         {QStringLiteral("إذن الموقع")},
         {QStringLiteral("تتطلب رفع"), QStringLiteral("تم رفض الوصول")}},
        {QStringLiteral("fr"),
         {QStringLiteral("Authentification")},
         {QStringLiteral("Canal")},
         {QStringLiteral("Profil")},
         {QStringLiteral("Ouvrir"), QStringLiteral("Ouvert")},
         {QStringLiteral("Personnel")},
         {QStringLiteral("Entreprise")},
         {QStringLiteral("aucune interface sans fil")},
         {QStringLiteral("autorisation d’accès à l’emplacement")},
         {QStringLiteral("nécessite une élévation"), QStringLiteral("accès refusé")}},
        {QStringLiteral("de"),
         {QStringLiteral("Authentifizierung")},
         {QStringLiteral("Kanal")},
         {QStringLiteral("Profil")},
         {QStringLiteral("Offen")},
         {QStringLiteral("Persönlich")},
         {QStringLiteral("Unternehmen")},
         {QStringLiteral("keine drahtlosschnittstelle")},
         {QStringLiteral("standortberechtigung")},
         {QStringLiteral("erfordert erhöhte rechte"), QStringLiteral("zugriff verweigert")}},
        {QStringLiteral("es"),
         {QStringLiteral("Autenticación")},
         {QStringLiteral("Canal")},
         {QStringLiteral("Perfil")},
         {QStringLiteral("Abierta")},
         {QStringLiteral("Personal")},
         {QStringLiteral("Empresa")},
         {QStringLiteral("ninguna interfaz inalámbrica")},
         {QStringLiteral("permiso de ubicación")},
         {QStringLiteral("requiere elevación"), QStringLiteral("acceso denegado")}},
        {QStringLiteral("it"),
         {QStringLiteral("Autenticazione")},
         {QStringLiteral("Canale")},
         {QStringLiteral("Profilo")},
         {QStringLiteral("Aperta")},
         {QStringLiteral("Personale")},
         {QStringLiteral("Aziendale")},
         {QStringLiteral("nessuna interfaccia wireless")},
         {QStringLiteral("autorizzazione per la posizione")},
         {QStringLiteral("richiede l'elevazione"), QStringLiteral("accesso negato")}},
        {QStringLiteral("pt"),
         {QStringLiteral("Autenticação")},
         {QStringLiteral("Canal")},
         {QStringLiteral("Perfil")},
         {QStringLiteral("Aberta"), QStringLiteral("Aberto")},
         {QStringLiteral("Pessoal")},
         {QStringLiteral("Empresa"), QStringLiteral("Empresarial")},
         {QStringLiteral("não há interface sem fio")},
         {QStringLiteral("permissão de localização")},
         {QStringLiteral("requer elevação"), QStringLiteral("acesso negado")}},
        {QStringLiteral("tr"),
         {QStringLiteral("Kimlik doğrulama")},
         {QStringLiteral("Kanal")},
         {QStringLiteral("Profil")},
         {QStringLiteral("Açık")},
         {QStringLiteral("Kişisel")},
         {QStringLiteral("Kurumsal")},
         {QStringLiteral("kablosuz arabirim yok")},
         {QStringLiteral("konum izni")},
         {QStringLiteral("yükseltme gerektirir"), QStringLiteral("erişim engellendi")}},
        {QStringLiteral("ru"),
         {QStringLiteral("Проверка подлинности")},
         {QStringLiteral("Канал")},
         {QStringLiteral("Профиль")},
         {QStringLiteral("Открытая"), QStringLiteral("Открыть")},
         {QStringLiteral("Личный"), QStringLiteral("Персональный")},
         {QStringLiteral("Предприятие")},
         {QStringLiteral("нет беспроводного интерфейса")},
         {QStringLiteral("разрешение на доступ к расположению")},
         {QStringLiteral("требуется повышение"), QStringLiteral("отказано в доступе")}},
    };
    return table;
}

QStringList languageCodes() {
    QStringList codes;
    for (const NetshLanguage &language : languages())
        codes.append(language.code);
    return codes;
}

// The comparison with the prefix is case-sensitive. The prefix alone, with nothing after it, also
// passes, because all_of is true for an empty range.
bool isStripSsid(const QString &ssid) {
    const auto allowed = [](QChar character) {
        // Explicit ranges keep this to ASCII: QChar::isLetterOrNumber would also let through "é"
        // or Arabic digits.
        return (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z') ||
               (character >= u'0' && character <= u'9') || character == u'_' || character == u'-';
    };
    // The prefix test has to come first: it proves that the name is at least as long as the
    // prefix, so the iterator moved past it stays within the string.
    return ssid.startsWith(stripSsidPrefix) &&
           std::all_of(ssid.begin() + stripSsidPrefix.size(), ssid.end(), allowed);
}

const QStringList &gigahertzUnits() {
    // Unlike the result of all(), these keep their capitals, so a comparison with lower-cased text
    // has to ignore case.
    static const QStringList units{QStringLiteral("GHz"), QStringLiteral("ГГц"), QStringLiteral("جيجاهرتز"),
                                   QStringLiteral("غيغاهرتز")};
    return units;
}

// The argument picks the field to merge, so all(&NetshLanguage::channelLabels) walks the channel
// labels of each language. The list is built anew on every call.
QStringList all(QStringList NetshLanguage::*labels) {
    QStringList words;
    for (const NetshLanguage &language : languages()) {
        for (const QString &label : language.*labels) {
            // Languages share words, and each is kept once, at its first place. The ten channel
            // labels give seven words: "Canal" from French, Spanish and Portuguese becomes one
            // "canal", and "Kanal" from German and Turkish one "kanal".
            if (!words.contains(label.toLower()))
                words.append(label.toLower());
        }
    }
    return words;
}

} // namespace NetshVocabulary
