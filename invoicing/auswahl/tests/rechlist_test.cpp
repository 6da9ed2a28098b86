// The invoice picker offscreen: the filters (bound, not pasted), the paid
// sums, and what a pick hands back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "platform/vcl/modaltreiber.h"
#include "invoicing/auswahl/frechlist.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "core/launcher/formuebergabe.h"

namespace {

// the value of a field in a listed row (in the order of the service's rows)
QString feld(TFRechList& f, int zeile, const char* name)
{
    return f.grd_Rechnungen->DataLink().GetAsStringByRecNo(zeile, QLatin1String(name));
}

// the text the grid shows for a field of a listed row
QString angezeigt(TFRechList& f, int zeile, const char* name)
{
    const auto& spalten = f.grd_Rechnungen->Columns();
    for (int i = 0; i < spalten.Count(); ++i)
        if (spalten[i]->FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return spalten[i]->FormatValue(spalten[i]->FormatString(), feld(f, zeile, name));
    return QString();
}

int anzahlZeilen(TFRechList& f) { return f.grd_Rechnungen->DataLink().RecordCount(); }

using Rechnungsliste = mv::testing::RechnungTest;

TEST_F(Rechnungsliste, FiltersPaidSumsAndThePick)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    const int v = m_re->_Rechnung_Neu(QStringLiteral("V")).wertOder(-1);
    const int s = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', BESTELLNR = 'PO-77' where RECHNR = %1").arg(r));
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10002', DRUCKDATUM = '2000-01-01' where RECHNR = %1").arg(g));
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(s));
    exec(QStringLiteral("insert into ZAHLUNG (RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (%1, 100, 2)").arg(r));

    TFRechList f;
    f.OhneVorlagen = true;
    f.show();
    // printed long ago: only without the date filter
    EXPECT_EQ(anzahlZeilen(f), 1);
    EXPECT_EQ(f.cbRechart->count(), 6);
    EXPECT_EQ(feld(f, 0, "RECHNR"), QString::number(r));
    EXPECT_EQ(angezeigt(f, 0, "ZAHLUNG"), QStringLiteral("102,00"));
    EXPECT_EQ(f.lbl_Anzahl->text(), QStringLiteral("Rechnungen [Anzahl: 1]"));
    f.chbx_OhneDatum->setChecked(true);
    // newest number first: the correction invoice without payments
    EXPECT_EQ(f._Rechnungen_Ermitteln(), 2);
    EXPECT_EQ(feld(f, 0, "RECHNR"), QString::number(g));
    EXPECT_EQ(angezeigt(f, 0, "ZAHLUNG"), QStringLiteral("0,00"));
    f.chbx_MitStornoRechnungen->setChecked(true);
    EXPECT_EQ(f._Rechnungen_Ermitteln(), 3);
    f.chbx_MitStornoRechnungen->setChecked(false);
    // a quote in a filter is a value, not a piece of the statement
    f.edt_BestellNr->setText(QStringLiteral("PO' or '1' = '1"));
    EXPECT_EQ(f._Rechnungen_Ermitteln(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    f.edt_BestellNr->setText(QStringLiteral("PO-7"));
    EXPECT_EQ(f._Rechnungen_Ermitteln(), 1);
    f.edt_BestellNr->clear();
    f.cbRechart->setCurrentIndex(4);
    ASSERT_EQ(f._Rechnungen_Ermitteln(), 1);
    Auswahl_Nummer.clear();
    f.btn_UebernehmenClick();
    EXPECT_EQ(_Auswahl_Von(&f).Nummer, QString::number(g));
    EXPECT_EQ(_Auswahl_Von(&f).Name, QStringLiteral("G"));
    Q_UNUSED(v)
    f.tKundenNr->setText(QStringLiteral("99999"));
    EXPECT_EQ(f._Rechnungen_Ermitteln(), 0);
    f.btn_UebernehmenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Übernehmen nicht möglich:\r\nEs sind keine Datensätze ermittelt worden."));
    f.btn_SchliessenClick();
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    Auswahl_Name.clear();
}

TEST_F(Rechnungsliste, AnOpenPickerShowsWhatTheServiceSavedAndKeepsItsRow)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    TFRechList f;
    f.show();
    ASSERT_EQ(anzahlZeilen(f), 1);
    // a new invoice of another window: listed at once, the highlighted one stays
    const int neu = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_EQ(anzahlZeilen(f), 2);
    EXPECT_EQ(feld(f, 0, "RECHNR"), QString::number(neu));
    EXPECT_EQ(f.grd_Rechnungen->GetAsString(QStringLiteral("RECHNR")), QString::number(r));
    // the head saved elsewhere
    ASSERT_TRUE(m_re->_Kopf_Speichern(r, {{QStringLiteral("BESTELLNR"), QStringLiteral("PO-9")}}));
    EXPECT_EQ(feld(f, 1, "BESTELLNR"), QStringLiteral("PO-9"));
    // a delivery note taken over elsewhere: its sums show at once
    EXPECT_EQ(feld(f, 1, "NETTOSUMME").toDouble(), 0.0);
    const int ls = lieferschein();
    ASSERT_GT(ls, 0);
    ASSERT_TRUE(m_re->_Lieferscheinholen(r, {ls}, false, true));
    EXPECT_DOUBLE_EQ(feld(f, 1, "NETTOSUMME").toDouble(), rkopf(r, QStringLiteral("NETTOSUMME")).toDouble());
    EXPECT_GT(feld(f, 1, "NETTOSUMME").toDouble(), 0.0);
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace

namespace {

TEST_F(Rechnungsliste, ShownModallyItHandsBackThePickOrNothing)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("P")).wertOder(-1);
    TFRechList f;
    for (const bool nehmen : {true, false}) {
        SCOPED_TRACE(nehmen ? "taken over" : "closed");
        Auswahl_Nummer = QStringLiteral("alt");
        Auswahl_Name = QStringLiteral("alt");
        mv::vcl::ModalTreiber t([nehmen](mv::vcl::Form& d) {
            auto* liste = qobject_cast<TFRechList*>(&d);
            ASSERT_NE(liste, nullptr);
            // the picker read its rows as it was shown
            ASSERT_EQ(liste->grd_Rechnungen->DataLink().RecordCount(), 1);
            if (nehmen)
                liste->btn_UebernehmenClick();
            else
                liste->btn_SchliessenClick();
        });
        EXPECT_EQ(f.showModal(), nehmen ? mv::vcl::mrOk : mv::vcl::mrCancel);
        EXPECT_EQ(_Auswahl_Von(&f).Gewaehlt, nehmen);
        EXPECT_EQ(_Auswahl_Von(&f).Nummer, nehmen ? QString::number(r) : QString());
        EXPECT_EQ(_Auswahl_Von(&f).Name, nehmen ? QStringLiteral("P") : QString());
        // the program-wide strings are left as they were
        EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
