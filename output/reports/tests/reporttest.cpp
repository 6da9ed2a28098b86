/*
 * Shared base of the report tests: it gives each test its own user folder, a report data module
 * and the folder with the real report projects. Helpers register a report object, complete the
 * customer table and find a word's place in a finished PDF. A modal driver can operate the print
 * settings dialog in place of a user; it is global, so TearDown removes it again.
 */
#include "reporttest.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include <QProcess>
#include <QRegularExpression>

#include "core/globals.h"
#include "output/print/ravesettingform.h"

void ReportTest::SetUp()
{
    OutputTest::SetUp();
    m_report = std::make_unique<T_dataReport>();
    m_ordner = arbeitsordner(QStringLiteral("reports_")
                             + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Aktuelles_Benutzerverzeichnis = m_ordner + QStringLiteral("/user/");
    QDir().mkpath(Aktuelles_Benutzerverzeichnis);
    // absolutePath() ends without a slash, but file names are appended directly, so one is added.
    Report_Verzeichnis = QDir(QStringLiteral(MV_REPORT_PROJECTS)).absolutePath() + QLatin1Char('/');
}

void ReportTest::TearDown()
{
    mv::vcl::Form::setModalDriver(nullptr);
    // Created after the base set-up and therefore released before the base is torn down.
    m_report.reset();
    Report_Verzeichnis.clear();
    OutputTest::TearDown();
}

// Takes the next free number, 1 in an empty table, and adds a settings row for "<ALLE>" so that
// any user finds the report. The texts must not contain single quotes.
int ReportTest::reportobjekt(const QString& report, const QString& datei, const QString& titel)
{
    const int nr = scalar(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from REPORTOBJEKTE")).toInt();
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', '%3', '%4')")
             .arg(nr)
             .arg(report, datei, titel));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) "
                        "values (%1, '<ALLE>', 'Drucker', 'J')")
             .arg(nr));
    return nr;
}

void ReportTest::dialogAlsDatei()
{
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFrmRaveSettingForm*>(&f);
        if (!d) {
            // Any other modal window is cancelled, so an unexpected one cannot block the test.
            f.setModalResult(mv::vcl::mrCancel);
            return;
        }
        d->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        d->btn_Start->click();
    });
}

void ReportTest::kundenSpalten()
{
    for (const char* s : {"BEZEICHNUNG VARCHAR(100)", "LAND VARCHAR(3)", "STRASSE VARCHAR(100)", "PLZ VARCHAR(10)",
                          "ORT VARCHAR(50)"}) {
        const QString spalte = QString::fromLatin1(s).section(QLatin1Char(' '), 0, 0);
        // Adds only missing columns, so repeated calls do no harm.
        if (scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'KUNDEN' "
                                  "and RDB$FIELD_NAME = '%1'").arg(spalte)).toInt() == 0)
            exec(QStringLiteral("alter table KUNDEN add ") + QLatin1String(s));
    }
}

// Returns the box of the first word on the page that equals the text exactly, or an empty
// rectangle if pdftotext fails to finish or nothing matches. A text with blanks is never found, as
// words are listed singly.
QRectF pdfWortRahmen(const QString& pdf, int seite, const QString& wort)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
                                          QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    static const QRegularExpression zeile(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = zeile.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == wort)
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return {};
}
