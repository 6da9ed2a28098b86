#include "reporttest.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "core/globals.h"
#include "output/print/ravesettingform.h"

namespace {

QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 fehlgeschlagen>").arg(programm);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& pfad, int seite)
{
    QStringList a;
    if (seite > 0)
        a << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    a << pfad << QStringLiteral("-");
    return ausfuehren(QStringLiteral("pdftotext"), a);
}

int pdfSeiten(const QString& pfad)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ausfuehren(QStringLiteral("pdfinfo"), {pfad}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

int pdfBilder(const QString& pfad)
{
    // "pdfimages -list": two title lines, then one line per image
    const QStringList zeilen = ausfuehren(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pfad})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(zeilen.size()) - 2;
}

void ReportTest::SetUp()
{
    OutputTest::SetUp();
    m_report = std::make_unique<T_dataReport>();
    m_ordner = arbeitsordner(QStringLiteral("reports_")
                             + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Aktuelles_Benutzerverzeichnis = m_ordner + QStringLiteral("/user/");
    QDir().mkpath(Aktuelles_Benutzerverzeichnis);
    Report_Verzeichnis = QDir(QStringLiteral(MV_REPORT_PROJECTS)).absolutePath() + QLatin1Char('/');
}

void ReportTest::TearDown()
{
    mv::vcl::Form::setModalDriver(nullptr);
    m_report.reset();
    Report_Verzeichnis.clear();
    OutputTest::TearDown();
}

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
        if (scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'KUNDEN' "
                                  "and RDB$FIELD_NAME = '%1'").arg(spalte)).toInt() == 0)
            exec(QStringLiteral("alter table KUNDEN add ") + QLatin1String(s));
    }
}
