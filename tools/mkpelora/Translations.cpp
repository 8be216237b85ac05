/*
 * Reads the state names from a Qt translation file and lists a folder's translation files.
 * ReadStateNames streams the XML and tracks whether it is inside the States context. It collects
 * each message's source and translation, and at the message's end keeps the pair if it is usable
 * and non-empty. Each English state name is then looked up, falling back to itself.
 * FindTranslations takes the pelora_*.ts files in name order and derives each language from the
 * file name. It skips files with no label language and rejects images' names that are too long, as
 * well as duplicate languages.
 */
#include "Translations.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <stdexcept>

#include "LabelSet.h"

std::array<std::string, MapTables::StateCount> ReadStateNames(const std::string& TsFile) {
    QFile File(QString::fromStdString(TsFile));
    if (!File.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + TsFile);
    std::map<std::string, std::string> Translated;
    QXmlStreamReader Xml(&File);
    QString Context, Source, Translation;
    bool InStates = false, Usable = false;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (Xml.isStartElement()) {
            const auto Name = Xml.name();
            if (Name == u"context") {
                // A new context clears the flag until its name element is read, so messages from
                // other contexts are not kept.
                InStates = false;
            } else if (Name == u"name" && !InStates) {
                InStates = Xml.readElementText() == QLatin1String(StatesContext);
            } else if (Name == u"message" && InStates) {
                // Cleared for each message so that one without a translation element does not
                // inherit the previous message's translation.
                Source.clear();
                Translation.clear();
                Usable = false;
            } else if (Name == u"source" && InStates) {
                Source = Xml.readElementText();
            } else if (Name == u"translation" && InStates) {
                const auto Type = Xml.attributes().value(QLatin1String("type"));
                // lrelease leaves these out of the program, so the list
                // shows the English name.
                Usable = Type != u"vanished" && Type != u"obsolete";
                Translation = Xml.readElementText();
            }
        } else if (Xml.isEndElement() && Xml.name() == u"message" && InStates) {
            // When two messages share a source, the later one wins.
            if (Usable && !Translation.isEmpty()) Translated[Source.toStdString()] = Translation.toStdString();
        }
    }
    if (Xml.hasError())
        throw std::runtime_error(TsFile + ":" + std::to_string(Xml.lineNumber()) + ": " + Xml.errorString().toStdString());
    std::array<std::string, MapTables::StateCount> Names;
    for (int S = 0; S < MapTables::StateCount; ++S) {
        auto Found = Translated.find(MapTables::StateNames[S]);
        Names[S] = Found != Translated.end() ? Found->second : MapTables::StateNames[S];
    }
    return Names;
}

std::vector<TTranslationFile> FindTranslations(const std::string& Folder) {
    std::vector<TTranslationFile> Files;
    const QDir Dir(QString::fromStdString(Folder));
    if (!Dir.exists()) return Files;
    std::map<std::string, std::string> Seen;
    for (const QString& Entry : Dir.entryList({"pelora_*.ts"}, QDir::Files, QDir::Name)) {
        // Drops "pelora_" (seven characters) and ".ts" (three): "pelora_es.ts" has twelve
        // characters, so mid(7, 2) gives "es".
        const std::string Suffix = Entry.mid(7, Entry.size() - 10).toStdString();
        const std::string Language = LabelLanguageOf(Suffix);
        const std::string Path = Dir.filePath(Entry).toStdString();
        if (Language.empty()) continue;  // English needs no set of its own
        if (NamesImageOf(Language).size() > 8 || PlaceTableOf(Language).size() > 8)
            throw std::runtime_error(Path + ": the language \"" + Language +
                                     "\" is too long for the names of its label images (two letters fit)");
        // Distinct suffixes can map to the same language through LabelLanguageOf, so this check
        // catches duplicates; Seen keeps the first path to name in the error.
        if (Seen.count(Language))
            throw std::runtime_error(Path + " and " + Seen[Language] + " both hold the language \"" + Language + "\"");
        Seen[Language] = Path;
        Files.push_back({Language, Path});
    }
    return Files;
}
