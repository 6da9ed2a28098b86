// The invoice window's ways into areas that land later, with stand-ins that
// answer by name as those areas will: the outbox's dispatch id on loading,
// the print dialog's EDI history of VDA invoices and the scan hand-over of
// the archive's side bar.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTreeWidget>

#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/rechnung/frechnung.h"
#include "output/print/raveprintdialog.h"
#include "platform/vcl/form.h"

void Formulare_Rechnung_Registrieren(TFormularRegister& r);

namespace {

// what the stand-ins were told
struct Protokoll {
    static inline QStringList zeilen;
    static inline int naechsteId = 41;
};

// the outbox: its dispatch numbers counted up, -1 (none drawn) while the
// next one is 0
class Postausgang : public IPostausgang {
public:
    int Offene_Versandauftraege(const QString&) override { return 0; }
    int Neue_MailVersand_ID() override { return Protokoll::naechsteId > 0 ? Protokoll::naechsteId++ : -1; }
};

class EdiModul : public QObject {
    Q_OBJECT
public:
    explicit EdiModul(QObject* o = nullptr) : QObject(o) {}
    Q_INVOKABLE void _Zeige_EDI_Daten(int art, int nr, bool ausgehend)
    {
        Protokoll::zeilen << QStringLiteral("Zeigen %1|%2|%3").arg(art).arg(nr).arg(ausgehend);
    }
};

class VdaRechnung : public QObject {
    Q_OBJECT
public:
    explicit VdaRechnung(QObject* o = nullptr) : QObject(o) {}
    Q_INVOKABLE void _EDI_GetHistorie_MV_EXPORT(QTreeWidget* liste, int rechNr)
    {
        auto* e = new QTreeWidgetItem(liste);
        e->setText(0, QStringLiteral("Rechnung"));
        for (int c = 1; c < 9; ++c)
            e->setText(c, QString::number(c == 5 ? 900 + rechNr % 100 : c == 1 ? 70 : c));
        Protokoll::zeilen << QStringLiteral("Historie %1").arg(rechNr);
    }
    Q_INVOKABLE bool _Delete_VDA_Daten(int nr)
    {
        Protokoll::zeilen << QStringLiteral("Loeschen %1").arg(nr);
        return true;
    }
};

class Seitenleiste : public QObject {
    Q_OBJECT
public:
    explicit Seitenleiste(QObject* o = nullptr) : QObject(o) {}
    Q_INVOKABLE void _ScanSnap_Uebergabe_Oeffnen(int gruppe, const QString& datum, const QString& nr,
                                                 const QString& text)
    {
        Protokoll::zeilen << QStringLiteral("Scan %1|%2|%3|%4").arg(gruppe).arg(datum, nr, text);
        Formularregister().erzeugen(QStringLiteral("TFDokIndex_ScanSnap"), nullptr);
    }
};

class ScanFenster : public mv::vcl::Form {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    Q_INVOKABLE void _Indexdaten_Hinzufuegen(const QString& art, bool vor, bool nurLesen, int pos, const QString& name,
                                             const QStringList& namen, const QStringList& werte)
    {
        QStringList paare;
        for (int i = 0; i < namen.size(); ++i)
            paare << namen[i] + QLatin1Char('=') + werte.value(i);
        Protokoll::zeilen << QStringLiteral("Index %1|%2|%3|%4|%5|%6")
                                 .arg(art)
                                 .arg(vor ? 1 : 0)
                                 .arg(nurLesen ? 1 : 0)
                                 .arg(pos)
                                 .arg(name, paare.join(QLatin1Char(',')));
    }
};

class Ausgabewege : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        Formulare_Rechnung_Registrieren(Formularregister());
        Protokoll::zeilen.clear();
        Protokoll::naechsteId = 41;
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        if (m_form)
            m_form->free();
        if (auto* scan = Formularregister().letzteInstanz(QStringLiteral("TFDokIndex_ScanSnap")))
            scan->free();
        for (const char* m : {"T_dataPostausgang", "TDM_EDI", "TDM_EDI_VDARechnung", "TDM_ExtendedSideBar"})
            Formularregister().modulEntfernen(QLatin1String(m));
        Formularregister().entfernen(QStringLiteral("TFDokIndex_ScanSnap"));
        RechnungTest::TearDown();
    }
    TFRechnung* oeffnen(int nr)
    {
        if (m_form)
            m_form->free();
        Formular_Schluessel_2 = QString::number(nr);
        m_form = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr));
        Formular_Schluessel_2.clear();
        if (m_form)
            m_form->show();
        return m_form;
    }
    QPointer<TFRechnung> m_form;
};

TEST_F(Ausgabewege, AMailedInvoiceWithoutDispatchIdGetsOneOnLoadingAndKeepsIt)
{
    struct Fall {
        const char* name;
        const char* mail;
        const char* id;
        bool postausgang;
        QVariant erwartet;
    };
    const Fall faelle[] = {
        {"mailed, none yet", "J", "null", true, 41},
        {"not mailed", "N", "null", true, QVariant()},
        {"has one", "J", "7", true, 7},
        {"no number drawn", "J", "null", false, QVariant()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Protokoll::naechsteId = fall.postausgang ? 41 : 0;
        Postausgang postausgang;
        Schnittstellen().setzen<IPostausgang>(postausgang);
        const int r = m_re->_Rechnung_Neu(QStringLiteral("R"));
        exec(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = '%1', MAILVERSAND_ID = %2 where RECHNR = %3")
                 .arg(QLatin1String(fall.mail), QLatin1String(fall.id))
                 .arg(r));
        ASSERT_NE(oeffnen(r), nullptr);
        EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).isNull(), !fall.erwartet.isValid());
        if (fall.erwartet.isValid())
            EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).toInt(), fall.erwartet.toInt());
        // loading again takes no second id
        ASSERT_TRUE(m_form->_Rechnung_Laden(r));
        if (fall.erwartet.isValid())
            EXPECT_EQ(rkopf(r, QStringLiteral("MAILVERSAND_ID")).toInt(), fall.erwartet.toInt());
        Schnittstellen().entfernen(QLatin1String(IPostausgang::Name));
    }
}

TEST_F(Ausgabewege, ThePrintDialogsEdiHistoryShowsAndDeletesThroughTheEdiModules)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R"));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    // the dialog is set up and closed without output
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    f->_Drucken();
    ASSERT_NE(f->RavePrintDialog, nullptr);
    TRavePrintDialog& d = *f->RavePrintDialog;
    ASSERT_TRUE(d.OnEDI_GetHistorie && d.OnEDI_ShowEDI && d.OnEDI_DeleteEDI);

    QTreeWidget liste;
    liste.setColumnCount(5);
    // without the EDI area: no history; show and delete name its missing modules
    EXPECT_FALSE(d.OnEDI_GetHistorie(d, &liste, false));
    EXPECT_EQ(liste.topLevelItemCount(), 0);
    QTreeWidgetItem fremd;
    fremd.setText(1, QStringLiteral("70"));
    fremd.setText(5, QStringLiteral("903"));
    EXPECT_FALSE(d.OnEDI_ShowEDI(d, &fremd));
    EXPECT_FALSE(d.OnEDI_DeleteEDI(d, &fremd));
    EXPECT_EQ(m_boxen->texts().count(_Nicht_Enthalten_Text(QStringLiteral("TDM_EDI"))), 1);
    EXPECT_EQ(m_boxen->texts().count(_Nicht_Enthalten_Text(QStringLiteral("TDM_EDI_VDARechnung"))), 1);

    Formularregister().modulRegistrieren<EdiModul>(QStringLiteral("TDM_EDI"));
    Formularregister().modulRegistrieren<VdaRechnung>(QStringLiteral("TDM_EDI_VDARechnung"));
    ASSERT_TRUE(d.OnEDI_GetHistorie(d, &liste, false));
    ASSERT_EQ(liste.topLevelItemCount(), 1);
    QTreeWidgetItem* e = liste.topLevelItem(0);
    EXPECT_TRUE(d.OnEDI_ShowEDI(d, e));
    EXPECT_TRUE(d.OnEDI_DeleteEDI(d, e));
    // a row without numbers reaches nothing
    QTreeWidgetItem leer;
    EXPECT_FALSE(d.OnEDI_ShowEDI(d, &leer));
    EXPECT_FALSE(d.OnEDI_DeleteEDI(d, &leer));
    EXPECT_EQ(Protokoll::zeilen, (QStringList{QStringLiteral("Historie %1").arg(r), QStringLiteral("Zeigen 1|70|1"),
                                              QStringLiteral("Loeschen %1").arg(900 + r % 100)}))
        << Protokoll::zeilen.join('\n').toStdString();
}

TEST_F(Ausgabewege, TheScanHandOverGetsTheInvoicesHeadAndPositionRows)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R"));
    m_re->_Kunde_Setzen(r, QStringLiteral("10001"), false);
    exec(QStringLiteral("update RECHKOPF set DMS_GRUPPE_NR = 88, DRUCKDATUM = '2026-03-04', NAME = 'Muster GmbH', "
                        "BEZEICHNUNG = 'Werk 2', LNAME = 'Lager Nord', LBEZEICH = null where RECHNR = %1")
             .arg(r));
    exec(QStringLiteral("insert into RECHPOS (NUMMER, RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, "
                        "PREISMENGE, AUFTRAGNR, AUFPOS, BESTELLNR, BESTPOS, LIEFERSCHEINNR, LIEFERSCHEINPOS) values "
                        "(9101, %1, 1, 'A', 'A-1', 1, 10, 1, 500, 1, 'B-77', 3, 600, 2)")
             .arg(r));
    TFRechnung* f = oeffnen(r);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qvFormData_ESB->OnGetIndexDataForScanSnap);

    // without the archive area the request names its missing module
    f->qvFormData_ESB->OnGetIndexDataForScanSnap(f->qvFormData_ESB);
    EXPECT_TRUE(m_boxen->texts().contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_ExtendedSideBar"))));
    EXPECT_TRUE(Protokoll::zeilen.isEmpty());

    Formularregister().modulRegistrieren<Seitenleiste>(QStringLiteral("TDM_ExtendedSideBar"));
    Formularregister().registrieren<ScanFenster>(QStringLiteral("TFDokIndex_ScanSnap"));
    f->qvFormData_ESB->OnGetIndexDataForScanSnap(f->qvFormData_ESB);
    const QString nr = QString::number(r);
    EXPECT_EQ(Protokoll::zeilen,
              (QStringList{
                  QStringLiteral("Scan 88|04.03.2026|%1|Rechnung %1").arg(nr),
                  QStringLiteral("Index K|1|1|0|Rechnungsdaten: Datum | Nummer|RECHNUNG_DATUM=04.03.2026,"
                                 "RECHNUNG_NUMMER=%1")
                      .arg(nr),
                  QStringLiteral("Index K|1|1|0|Kundendaten: Nummer | Name | Bezeichnung|KUNDE_NUMMER=10001,"
                                 "KUNDE_NAME=Muster GmbH,KUNDE_BEZEICHNUNG=Werk 2"),
                  QStringLiteral("Index K|1|1|0|Lieferdaten: Name | Bezeichnung|LIEFER_NAME=Lager Nord,LIEFER_BEZEICHNUNG="),
                  QStringLiteral("Index P|0|1|1|Rechnung-Position | Teilenummer|RECHNUNG_POS=1,TEILE_NUMMER=A-1"),
                  QStringLiteral("Index P|0|1|1|Auftragsdaten | Auftrag-Nr | Auftrag-Pos.|AUFTRAG_NUMMER=500,AUFTRAG_POS=1"),
                  QStringLiteral("Index P|0|1|1|Bestelldaten | Bestell-Nr.|BESTELLUNG_NUMMER=B-77,BESTELLUNG_POS=3"),
                  QStringLiteral("Index P|0|1|1|Lieferscheindaten | Bestell-Nr.|LIEFERSCHEIN_NUMMER=600,"
                                 "LIEFERSCHEIN_POS=2")}))
        << Protokoll::zeilen.join('\n').toStdString();
    auto* scan = Formularregister().letzteInstanz(QStringLiteral("TFDokIndex_ScanSnap"));
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->isVisible());
}

} // namespace

#include "ausgabewege_test.moc"
