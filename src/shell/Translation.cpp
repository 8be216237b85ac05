#include "Translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <memory>

#include "MessageTexts.h"

namespace {

// Where the build puts the program's compiled translations (pelora_<language>.qm).
const char* const TranslationFolder = ":/i18n/";

std::string& Spoken() {
    static std::string Language;
    return Language;
}

// The translators in use: the program's own and Qt's. Owned here rather than
// by the application object, so that English can take them away again.
struct TTranslators {
    std::unique_ptr<QTranslator> Program;
    std::unique_ptr<QTranslator> Qt;
};

TTranslators& Installed() {
    static TTranslators Translators;
    return Translators;
}

void Remove(std::unique_ptr<QTranslator>& Translator) {
    if (Translator && QCoreApplication::instance()) QCoreApplication::removeTranslator(Translator.get());
    Translator.reset();
}

// "es_MX.UTF-8@euro" gives "es_MX".
std::string WithoutEncoding(const std::string& Name) { return Name.substr(0, Name.find_first_of(".@")); }

bool IsEnglish(const std::string& Name) {
    return Name == "C" || Name == "POSIX" || Name == "en" || Name.rfind("en_", 0) == 0;
}

}  // namespace

std::vector<std::string> WantedLanguages(const std::function<std::string(const char* Name)>& Read) {
    std::vector<std::string> Wanted;
    const std::string List = Read("LANGUAGE");
    for (size_t Start = 0; Start <= List.size();) {
        const size_t End = std::min(List.find(':', Start), List.size());
        const std::string Entry = WithoutEncoding(List.substr(Start, End - Start));
        if (!Entry.empty()) Wanted.push_back(Entry);
        Start = End + 1;
    }
    for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string Value = Read(Name);
        if (Value.empty()) continue;
        if (const std::string Entry = WithoutEncoding(Value); !Entry.empty()) Wanted.push_back(Entry);
        break;
    }
    return Wanted;
}

std::vector<std::string> WantedLanguages() {
    return WantedLanguages([](const char* Name) {
        const char* Value = std::getenv(Name);
        return std::string(Value ? Value : "");
    });
}

std::string ChooseLanguage(const std::vector<std::string>& Wanted,
                           const std::function<bool(const std::string& Language)>& Translated) {
    for (const std::string& Name : Wanted) {
        // The texts are written in English: asking for it needs no translation.
        if (IsEnglish(Name)) return "";
        if (Translated(Name)) return Name;
        const std::string Language = Name.substr(0, Name.find('_'));
        if (Language != Name && Translated(Language)) return Language;
    }
    return "";
}

bool HasTranslation(const std::string& Language) {
    return !Language.empty() &&
           QFile::exists(QString::fromLatin1(TranslationFolder) + "pelora_" + QString::fromStdString(Language) + ".qm");
}

bool SpeakLanguage(const std::string& Language) {
    TTranslators& Translators = Installed();
    Remove(Translators.Program);
    Remove(Translators.Qt);
    SetTextTranslator(nullptr);
    Spoken() = Language;
    if (Language.empty()) {
        QLocale::setDefault(QLocale::c());
        return false;
    }
    const QString Name = QString::fromStdString(Language);
    QLocale::setDefault(QLocale(Name));

    auto Program = std::make_unique<QTranslator>();
    const bool Found = Program->load("pelora_" + Name, TranslationFolder);
    if (Found) {
        QCoreApplication::installTranslator(Program.get());
        Translators.Program = std::move(Program);
    }
    // Qt's own texts, the buttons of the message boxes among them, from the
    // translations installed with Qt (qt6-translations-l10n); without them
    // the buttons stay English.
    auto Qt = std::make_unique<QTranslator>();
    if (Qt->load("qtbase_" + Name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(Qt.get());
        Translators.Qt = std::move(Qt);
    }
    // The layers without Qt translate their texts through this.
    SetTextTranslator([](const char* Context, const char* Source) {
        return QCoreApplication::translate(Context, Source).toStdString();
    });
    return Found;
}

const std::string& SpokenLanguage() { return Spoken(); }
