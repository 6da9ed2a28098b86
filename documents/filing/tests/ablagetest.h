#pragma once
// The filing's fixture: a form "TFAuftrag" with a public folder, a folder
// per order and customer ("Auftr#1Kd#2") and a folder per key ("A#1"), the
// document kinds, and a shell that records what it would open.
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "documents/filing/daten/datadoku.h"
#include "platform/win/shell.h"

namespace mv::testing {

// records what the shell would open; nothing runs
class TAblageShell : public mv::win::ShellLauncher {
public:
    TAblageShell() { mv::win::setShellLauncher(this); }
    ~TAblageShell() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        programme << program;
        return true;
    }
    QList<QUrl> urls;
    QStringList programme;
};

class AblageTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_altesProgramm = Programm_Verzeichnis;
        Programm_Verzeichnis = m_programm.path() + QLatin1Char('/');
        exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ, DEFAULTIDKZ, TABELNAME) "
                            "values (7, 'TFAuftrag', 'Aufträge', 'Auftr', 'ARTIKEL')"));
        ordner(71, "Allgemein", "Allg", 1, 5);
        ordner(72, "Auftrag", "Auftr#1Kd#2", 2, 0);
        ordner(73, "Schlüssel", "A#1", 3, 0);
        exec(QStringLiteral("insert into DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER, ABLAGEPFAD) values "
                            "(1, 'Text', '*.TXT;*.ODT', '/ablage/text')"));
        exec(QStringLiteral("insert into DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) values (2, 'Zeichnung', '*.DXF;*.TXT')"));
        exec(QStringLiteral("insert into DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) values (4, 'Serienbrief', '*.ODT')"));
        m_doku = std::make_unique<T_dataDoku>();
    }
    void TearDown() override
    {
        m_doku.reset();
        Programm_Verzeichnis = m_altesProgramm;
        StammdatenTest::TearDown();
    }
    void ordner(int nr, const char* bez, const char* muster, int folge, int tag, int eltern = 0,
                const char* dokuId = "")
    {
        exec(QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, "
                            "DELPHITAG, DOKUID, ORUBRIKNR, ORDNER) values (7, %1, '%2', %3, '%4', 'J', %5, '%6', %7, '')")
                 .arg(nr)
                 .arg(QString::fromUtf8(bez))
                 .arg(folge)
                 .arg(QLatin1String(muster))
                 .arg(tag)
                 .arg(QLatin1String(dokuId))
                 .arg(eltern));
    }
    void dokument(int nr, int rubrik, const QString& dokuId, const char* bez, const char* datei = "",
                  const char* pfad = "", const char* hinweis = "")
    {
        exec(QStringLiteral("insert into DOKUMENTE (NUMMER, FORMULARNR, RUBRIKNR, DOKUID, DOKUBEZ, DATEINAME, DATEIPFAD, "
                            "TYP, DOKUARTNR, HINWEISTEXT) values (%1, 7, %2, '%3', '%4', '%5', '%6', 'E', 1, '%7')")
                 .arg(nr)
                 .arg(rubrik)
                 .arg(QString(dokuId).replace(QLatin1Char('\''), QStringLiteral("''")), QString::fromUtf8(bez), QLatin1String(datei), QLatin1String(pfad), QString::fromUtf8(hinweis)));
    }
    TDokuKnoten knoten(int rubrik)
    {
        for (const TDokuKnoten& k : wert(m_doku->_Rubriken_Lesen(QStringLiteral("TFAuftrag"))))
            if (k.RubrikNr == rubrik)
                return k;
        return {};
    }
    static QStringList titel(const QList<TDokuKnoten>& l)
    {
        QStringList t;
        for (const TDokuKnoten& k : l)
            t << (k.IstOrdner ? k.RubrikBez : k.DokuBez);
        return t;
    }
    static QStringList titel(const TErgebnis<QList<TDokuKnoten>>& l) { return titel(wert(l)); }
    // the value of an answer that has to be done
    template <class T>
    static T wert(const TErgebnis<T>& r)
    {
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString();
        return r.wertOder(T());
    }

    QTemporaryDir m_programm;
    QString m_altesProgramm;
    std::unique_ptr<T_dataDoku> m_doku;
};

} // namespace mv::testing
