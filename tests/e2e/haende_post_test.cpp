// The user's hands on an invoice's way out: mailed from the print dialog
// through the desktop's mail program, mailed as a dispatch order, printed,
// and filed in the archive once per version; the archive's windows on a
// notebook's screen.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "communication/mail/fenster/frechnung_emailversand.h"
#include "core/main/fehler.h"
#include "documents/archive/fenster/frecherche.h"
#include "documents/pdf/fpdfviewer.h"
#include "invoicing/rechnung/frechnung.h"
#include "output/print/ravesettingform.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

// the desktop has no program for a PDF: the program's own viewer shows it
class OhnePdfProgramm : public mv::win::ShellLauncher {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
};

class HaendePost : public mv::e2e::Installation {
protected:
    void SetUp() override
    {
        Installation::SetUp();
        // the desktop's mail program: xdg-email first in the PATH, as the
        // package puts it there; it notes its arguments
        m_pfad = qgetenv("PATH");
        QDir().mkpath(m_ordner + QStringLiteral("/bin"));
        qputenv("PATH", (m_ordner + QStringLiteral("/bin:")).toLocal8Bit() + m_pfad);
    }
    void TearDown() override
    {
        qputenv("PATH", m_pfad);
        Installation::TearDown();
    }
    // xdg-email ending with that code (3: the desktop has no mail program)
    void mailprogramm(int code)
    {
        const QString datei = m_ordner + QStringLiteral("/bin/xdg-email");
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                    .arg(aufruf())
                    .arg(code)
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(aufruf());
    }
    QString aufruf() const { return m_ordner + QStringLiteral("/xdg-email.aufruf"); }
    QStringList eingang() const
    {
        return QDir(m_ordner + QStringLiteral("/DMS/Eingang")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    // the print dialog answered by hand: the page of that title, then "Ausgabe starten"
    void ausgabe(const QString& seite, const QString& datei = QString())
    {
        mv::vcl::Form::setModalDriver([this, seite, datei](mv::vcl::Form& f) {
            if (auto* fehler = qobject_cast<TFFehler*>(&f)) {
                m_probleme.append({fehler->Routine, fehler->Fehler, fehler->Fehlertext, fehler->Meldung, fehler->Formular});
                f.close();
                return;
            }
            if (auto* e = qobject_cast<TFrmRaveSettingForm*>(&f)) {
                // (the invoice's customer takes EDI: the dialog opens on that page)
                reiterKlicken(e->pc_Haupt, QStringLiteral("Drucker .. Fax"));
                reiterKlicken(e->pc_Ausgabe, seite);
                EXPECT_TRUE(e->cb_DMS->isChecked());
                if (!datei.isEmpty()) {
                    klicken(e->ed_Datei);
                    taste(Qt::Key_A, Qt::ControlModifier);
                    tippen(datei);
                }
                klicken(e->btn_Start);
                return;
            }
            if (m_dialog) {
                m_dialog(f);
                return;
            }
            m_abgebrocheneDialoge << f.className();
            f.setModalResult(mv::vcl::mrCancel);
        });
    }
    // "Verkauf › Rechnung", the invoice typed into the number field
    TFRechnung* rechnungOeffnen(int nr)
    {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
        auto* f = fenster<TFRechnung>();
        if (!f) {
            ADD_FAILURE() << "kein Rechnungsfenster";
            return nullptr;
        }
        laden(f, nr);
        return f;
    }
    // the invoice typed into the number field of the window
    void laden(TFRechnung* f, int nr)
    {
        klickenVorn(f->edt_RechNr);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(QString::number(nr));
        taste(Qt::Key_Return);
        EXPECT_EQ(f->Rechnungsnummer(), nr);
    }
    // the archive service files what waits in the inbox
    void archivdienst()
    {
        QProcess dienst;
        dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
                     {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
        ASSERT_TRUE(dienst.waitForFinished(60000));
        ASSERT_EQ(dienst.exitCode(), 0) << dienst.readAllStandardError().toStdString();
        m_archivlog += QString::fromUtf8(dienst.readAllStandardError());
    }
    // a value of the archive database
    QVariant archivWert(const QString& sql) const
    {
        mv::db::Database db;
        db.setDatabaseName(m_archivDatenbank);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                      QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(sql);
        s.execQuery();
        const QVariant v = s.eof() ? QVariant() : s.field(0).value();
        s.close();
        t.commit();
        return v;
    }
    QByteArray m_pfad;
    QString m_archivlog;
};

// "E-Mail" in the print dialog of an invoice hands the PDF to the desktop's
// mail program (xdg-email). When the desktop has no mail program the user is
// told so in German and nothing is filed; once it takes the mail, the copy
// is filed. Printed again and mailed as a dispatch order, the invoice stays
// one document of the invoice class in the archive: the same version is not
// filed again, another one becomes its next version.
TEST_F(HaendePost, EineRechnungPerEMailGehtZumMailprogrammUndLiegtEinmalImArchiv)
{
    const int nr = 36003;
    ausfuehren(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'N' where RECHNR = %1").arg(nr));
    const int klasse = archivWert(QStringLiteral("select nummer from dokumente_typ where kuerzel = 'A-RECH'")).toInt();
    ASSERT_GT(klasse, 0);
    starten();
    TFRechnung* f = rechnungOeffnen(nr);
    ASSERT_NE(f, nullptr);

    // --- no mail program on the desktop: told, nothing filed ---------------------------------------
    mailprogramm(3);
    ausgabe(QStringLiteral("E-Mail"));
    klicken(f->btn_Drucken);
    EXPECT_TRUE(texte().contains(QStringLiteral("Fehler beim Erstellen des E-Mails!"))) << texte().toStdString();
    EXPECT_TRUE(texte().contains(QStringLiteral("kein E-Mail-Programm für E-Mails eingerichtet"))) << texte().toStdString();
    EXPECT_TRUE(eingang().isEmpty()) << eingang().join(QLatin1Char(' ')).toStdString();

    // --- the mail program takes it: the PDF attached, the copy filed ----------------------------------
    mailprogramm(0);
    ausgabe(QStringLiteral("E-Mail"));
    klicken(f->btn_Drucken);
    QFile a(aufruf());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << texte().toStdString();
    const QStringList argumente = QString::fromUtf8(a.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype anlage = argumente.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(anlage, 0) << argumente.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(argumente.value(anlage + 1).endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(QFileInfo::exists(argumente.value(anlage + 1))) << argumente.value(anlage + 1).toStdString();
    EXPECT_EQ(argumente.last(), QStringLiteral("einkauf@alpha-maschinenbau.de"));
    EXPECT_EQ(eingang().size(), 1) << eingang().join(QLatin1Char(' ')).toStdString();
    archivdienst();
    const QString duplikat = QStringLiteral("from dokumente where dok_nr_duplikat_check = '%1' and geloescht = 'N'").arg(nr);
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) ") + duplikat).toInt(), 1) << m_archivlog.toStdString();

    // --- printed as well: the same version, not filed again ------------------------------------------
    ausgabe(QStringLiteral("Dokument"), m_ordner + QStringLiteral("/Rechnung-gedruckt.pdf"));
    klicken(f->btn_Drucken);
    ASSERT_EQ(eingang().size(), 1) << texte().toStdString();
    archivdienst();
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) ") + duplikat).toInt(), 1) << m_archivlog.toStdString();
    EXPECT_TRUE(m_archivlog.contains(QStringLiteral("gleiche Fassung"))) << m_archivlog.toStdString();

    // --- mailed as a dispatch order: in the invoice's class, the document's current version -------------
    ausfuehren(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'kunde@example.com' "
                              "where RECHNR = %1")
                   .arg(nr));
    laden(f, 36002);  // another invoice and back: the window reads the head anew
    laden(f, nr);
    ASSERT_EQ(f->btn_Drucken->text(), QStringLiteral("E-Mail"));
    bool gespeichert = false;
    m_dialog = [&](mv::vcl::Form& d) {
        auto* m = qobject_cast<TFRechnung_EMailVersand*>(&d);
        ASSERT_NE(m, nullptr) << d.className().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([m] { return !m->tmr_Pdf->isActive(); }, 60000));
        // the document made by hand when the dialog's start did not make it
        if (!m->PdfErzeugt())
            klicken(m->btn_DokumentErzeugen);
        ASSERT_TRUE(QTest::qWaitFor([m] { return m->PdfErzeugt(); }, 60000)) << texte().toStdString();
        klicken(m->btn_Speichern);
        gespeichert = m->Gespeichert;
    };
    klicken(f->btn_Drucken);
    m_dialog = nullptr;
    ASSERT_TRUE(gespeichert) << texte().toStdString();
    archivdienst();
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) ") + duplikat + QStringLiteral(" and version_aktuell = 'J'")).toInt(),
              1)
        << m_archivlog.toStdString();
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) ") + duplikat
                         + QStringLiteral(" and nummer_dok_typ <> %1").arg(klasse))
                  .toInt(),
              0)
        << "in einer anderen Klasse als der Rechnung abgelegt";
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// "DMS › Recherche / Export" on a notebook's screen: it opens in front with
// the keyboard in its search field; a found PDF read in the program's own
// viewer opens within the work area with every tool of its bar in view, and
// "Dokument schließen" closes the document; "Schließen" closes the search
// (it is not kept minimised in the work area).
TEST_F(HaendePost, RechercheUndViewerBleibenImArbeitsbereichUndSchliessen)
{
    // the demo's filed delivery note, as run.sh lays it into the archive
    QDir().mkpath(m_ordner + QStringLiteral("/DMS/Archiv/Rechnung"));
    QFile::copy(QStringLiteral(MV_QUELLE) + QStringLiteral("/documents/archive/demo/Lieferschein.pdf"),
                m_ordner + QStringLiteral("/DMS/Archiv/Rechnung/3__Lieferschein.pdf"));
    OhnePdfProgramm desktop;
    mv::win::setShellLauncher(&desktop);
    starten();
    menue({QStringLiteral("DMS"), QStringLiteral("Recherche / Export")});
    auto* r = fenster<TFDMS_Recherche>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([r] { return QApplication::focusWidget() == r->ed_Suche; }, 10000))
        << "Fokus bei " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "niemandem");
    ASSERT_NE(r->mdiSubWindow(), nullptr);
    EXPECT_EQ(r->mdiSubWindow()->mdiArea()->activeSubWindow(), r->mdiSubWindow());
    // typed without a click: the keys go to the search field
    tippen(QStringLiteral("Lieferschein"));
    taste(Qt::Key_Return);
    ASSERT_GT(r->lv_Treffer->topLevelItemCount(), 0) << texte().toStdString();
    klicken(r->lv_Treffer->viewport(), r->lv_Treffer->visualItemRect(r->lv_Treffer->topLevelItem(0)).center());
    klicken(r->btn_Oeffnen);

    auto* v = fenster<TFPDF_Viewer>();
    ASSERT_NE(v, nullptr) << texte().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([v] { return v->isVisible() && v->Control->pageCount() > 0; }, 20000));
    const QRect frei = v->screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(v->frameGeometry())) << "Viewer " << v->frameGeometry().width() << "x"
                                                   << v->frameGeometry().height() << " auf " << frei.width() << "x"
                                                   << frei.height();
    for (QToolButton* b : {v->AdvGlowBtn_FileClose, v->AdvGlowBtn_PageHeight, v->AdvGlowBtn_Rotate,
                           v->AdvGlowBtn_NextPage}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(erreichbar(b));
        EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size())));
    }
    klicken(v->AdvGlowBtn_FileClose);
    EXPECT_EQ(v->Control->pageCount(), 0);
    EXPECT_TRUE(v->Control->fileName().isEmpty());
    v->close();

    klickenVorn(r->btn_Schliessen);
    EXPECT_TRUE(QTest::qWaitFor([this] { return fenster<TFDMS_Recherche>() == nullptr; }, 10000))
        << "die Recherche bleibt nach \"Schließen\" im Arbeitsbereich";
    // opened again (the next day): in front once more, the keys in its search field
    menue({QStringLiteral("DMS"), QStringLiteral("Recherche / Export")});
    r = fenster<TFDMS_Recherche>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([r] { return QApplication::focusWidget() == r->ed_Suche; }, 10000));
    EXPECT_EQ(r->mdiSubWindow()->mdiArea()->activeSubWindow(), r->mdiSubWindow());
    EXPECT_FALSE(r->mdiSubWindow()->isMinimized());
    mv::win::setShellLauncher(nullptr);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
