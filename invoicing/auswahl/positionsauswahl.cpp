// The row pickers between order, delivery note and invoice.
#include "invoicing/auswahl/positionsauswahl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "invoicing/daten/satzwerte.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/buttons.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using namespace datenzugriff;

namespace {

QString zellText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Double)
        return QLocale(QLocale::German).toString(v.toDouble(), 'f', 2);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

// a filter field's value: its integer, 0 when it is no number
int filterZahl(const QLineEdit* e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// --- the frame ------------------------------------------------------------------------------------

TFZeilenAuswahl::TFZeilenAuswahl(QWidget* owner, const QString& Titel, const QString& Text,
                                 const QList<QPair<QString, QString>>& Spalten)
    : TFQuorForm_MV(owner), m_spalten(Spalten)
{
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(Titel);
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(Titel);
    ip_Kopf->SetCaption(Text);
    haupt->addWidget(ip_Kopf);
    grd_Auswahl = new QTableWidget(0, Spalten.size() + 1, this);
    grd_Auswahl->setObjectName(QStringLiteral("grd_Auswahl"));
    QStringList titel{QStringLiteral("Auswahl")};
    for (const auto& s : Spalten)
        titel << QString(s.second).replace(QLatin1Char('~'), QLatin1Char('\n'));
    grd_Auswahl->setHorizontalHeaderLabels(titel);
    grd_Auswahl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Auswahl->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Auswahl->horizontalHeader()->setStretchLastSection(true);
    haupt->addWidget(grd_Auswahl, 1);
    auto* leiste = new QHBoxLayout();
    btn_AllesAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    leiste->addWidget(btn_AllesAuswaehlen);
    leiste->addWidget(btn_AuswahlAufheben);
    leiste->addStretch(1);
    haupt->addLayout(leiste);
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { Alles(true); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { Alles(false); });
    connect(grd_Auswahl, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_fuellen || !it || it->column() != 0)
            return;
        if (it->checkState() == Qt::Checked && !ankreuzenErlaubt(it->row())) {
            m_fuellen = true;
            it->setCheckState(Qt::Unchecked);
            m_fuellen = false;
        }
        auswahlGeaendert();
    });
}

bool TFZeilenAuswahl::laden(const QString& sql, const QVariantMap& werte, const QString& routine,
                            const QString& meldung)
{
    m_fuellen = true;
    grd_Auswahl->setRowCount(0);
    m_zeilen.clear();
    bool ok = true;
    if (_dataGlobal) {
        mv::vcl::WaitCursor warten;
        try {
            mv::db::Transaction ta;
            ta.setParams(rcParameter());
            TransaktionsWaechter w(gebunden(&ta));
            auto q = abfrage(&ta, sql, werte);
            q->open();
            // row by row: what was read before an error stays listed
            for (; !q->eof(); q->next())
                m_zeilen.append(rechnung_intern::satzWerte(*q));
            q->close();
            w.festschreiben();
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung(routine, meldung + fehlerText(e), fehlerText(e), &e);
            ok = false;
        }
    }
    for (const QVariantMap& z : m_zeilen) {
        const int r = grd_Auswahl->rowCount();
        grd_Auswahl->insertRow(r);
        auto* haken = new QTableWidgetItem();
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        haken->setCheckState(Qt::Unchecked);
        grd_Auswahl->setItem(r, 0, haken);
        for (int c = 0; c < m_spalten.size(); ++c)
            grd_Auswahl->setItem(r, c + 1, new QTableWidgetItem(zellText(z.value(m_spalten[c].first))));
    }
    m_fuellen = false;
    auswahlGeaendert();
    return ok;
}

bool TFZeilenAuswahl::ankreuzenErlaubt(int)
{
    return true;
}

QVariantList TFZeilenAuswahl::AusgewaehlteZeilen() const
{
    QVariantList out;
    for (int r = 0; r < grd_Auswahl->rowCount() && r < m_zeilen.size(); ++r)
        if (grd_Auswahl->item(r, 0)->checkState() == Qt::Checked)
            out << m_zeilen[r];
    return out;
}

int TFZeilenAuswahl::Anzahl() const
{
    return AusgewaehlteZeilen().size();
}

void TFZeilenAuswahl::Alles(bool An)
{
    for (int r = 0; r < grd_Auswahl->rowCount(); ++r)
        Ankreuzen(r, An);
}

void TFZeilenAuswahl::Ankreuzen(int Zeile, bool An)
{
    if (QTableWidgetItem* it = grd_Auswahl->item(Zeile, 0))
        it->setCheckState(An ? Qt::Checked : Qt::Unchecked);
}

// --- TFAufPosRech ---------------------------------------------------------------------------------

TFAufPosRech::TFAufPosRech(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("Auftragspositionen für Rechnung"),
                      QStringLiteral("Hier sehen Sie alle nicht berechneten Auftragspositionen. Verwenden Sie die "
                                     "Filtereinstellungen, um die Liste der Auftragspositionen einzuschränken. Beim "
                                     "Aufruf dieses Fensters aus der Rechnung heraus wird bereits auf den in der "
                                     "Rechnung hinterlegten Kunden gefiltert."),
                      {{QStringLiteral("SUCHNAME"), QStringLiteral("Kunde")},
                       {QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer")},
                       {QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position")},
                       {QStringLiteral("LIEFMENGE"), QStringLiteral("Liefer-~menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("RECHKZ"), QStringLiteral("Berechnet")},
                       {QStringLiteral("TYP"), QStringLiteral("Status")}})
{
    setObjectName(QStringLiteral("TFAufPosRech"));
    auto* filter = new QHBoxLayout();
    const auto ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edt_AuftragNr = new QLineEdit(this);
    edt_AuftragNr->setObjectName(QStringLiteral("edt_AuftragNr"));
    edt_AuftragNr->setValidator(ziffern);
    edt_KundenNr = new QLineEdit(this);
    edt_KundenNr->setObjectName(QStringLiteral("edt_KundenNr"));
    edt_KundenNr->setValidator(ziffern);
    rb_BerechnetJa = new QRadioButton(QStringLiteral("Ja"), this);
    rb_BerechnetJa->setObjectName(QStringLiteral("rb_BerechnetJa"));
    rb_BerechnetNein = new QRadioButton(QStringLiteral("Nein"), this);
    rb_BerechnetNein->setObjectName(QStringLiteral("rb_BerechnetNein"));
    rb_BerechnetNein->setChecked(true);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    filter->addWidget(new QLabel(QStringLiteral("Auftragsnummer"), this));
    filter->addWidget(edt_AuftragNr);
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), this));
    filter->addWidget(edt_KundenNr);
    filter->addWidget(new QLabel(QStringLiteral("Aufträge berechnet"), this));
    filter->addWidget(rb_BerechnetJa);
    filter->addWidget(rb_BerechnetNein);
    filter->addWidget(btn_Aktualisieren);
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, filter);
    auto* knoepfe = new QHBoxLayout();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setEnabled(false);
    btn_Uebernehmen->setDefault(true);
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    static_cast<QVBoxLayout*>(layout())->addLayout(knoepfe);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Suche_Starten(); });
    connect(edt_AuftragNr, &QLineEdit::returnPressed, this, [this] { _Suche_Starten(); });
    connect(edt_KundenNr, &QLineEdit::returnPressed, this, [this] { _Suche_Starten(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        if (Anzahl() > 0)
            close();
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Alles(false);
        close();
    });
}

void TFAufPosRech::doShow()
{
    TFZeilenAuswahl::doShow();
    edt_AuftragNr->setText(Formular_Schluessel.trimmed());
    edt_KundenNr->setText(Formular_Schluessel_2.trimmed());
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
    _Suche_Starten();
    if (grd_Auswahl->rowCount() > 0)
        grd_Auswahl->setCurrentCell(grd_Auswahl->rowCount() - 1, 0);
}

int TFAufPosRech::_Suche_Starten()
{
    // the filters are bound values, never text of the statement
    QString sql = QStringLiteral(
        "Select\r  KU.SUCHNAME, KU.KUNDENNR, AK.AUFTRAGNR, AK.BESTELLNR, \r  AP.NUMMER, AP.AUFPOS, AP.LIEFMENGE, "
        "AP.ARTIKELNR, \r  AP.ARTIKELBEZ, AP.RECHKZ, AP.BMENGE, AP.BESTPOS, AP.MEHNR, \r  AP.EINZELPREIS, "
        "AP.PREISMENGE, AP.RABATT, AP.PREISART, \r  AP.SKONTOFAEHIG, AP.PREISSATZNR, AP.WERTART, AP.SUMME, AP.TYP "
        "\rFrom AUFPOS AP \rLeft Outer Join AUFSTAMM AK On (AK.AUFTRAGNR = AP.AUFTRAGNR) \rLeft Outer Join KUNDEN KU "
        "On (KU.KUNDENNR = AK.KUNDENUM) \rWhere 1 = 1 \r  And AP.RECHKZ = :RECHKZ ");
    QVariantMap werte{{QStringLiteral("RECHKZ"), rb_BerechnetJa->isChecked() ? QStringLiteral("J") : QStringLiteral("N")}};
    if (!edt_KundenNr->text().trimmed().isEmpty()) {
        sql += QStringLiteral("\r  And KU.KUNDENNR = :KUNDENNR ");
        werte.insert(QStringLiteral("KUNDENNR"), QString::number(filterZahl(edt_KundenNr)));
    }
    if (!edt_AuftragNr->text().trimmed().isEmpty()) {
        sql += QStringLiteral("\r  And AK.AUFTRAGNR = :AUFTRAGNR ");
        werte.insert(QStringLiteral("AUFTRAGNR"), filterZahl(edt_AuftragNr));
    }
    sql += QStringLiteral("\rOrder By AK.AUFTRAGNR, AP.AUFPOS, AP.NUMMER");
    if (!laden(sql, werte, QStringLiteral("TFAufPosRech._Suche_Starten()"),
               QStringLiteral("Fehler beim Ermitteln der Auftragspositionen.\r\n")))
        return -1;
    // locked positions in red
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].value(QStringLiteral("TYP")).toString() == QLatin1String("Sperre"))
            for (int c = 0; c < grd_Auswahl->columnCount(); ++c)
                grd_Auswahl->item(r, c)->setForeground(QColor(255, 0, 0));
    grd_Auswahl->setFocus();
    return m_zeilen.size();
}

void TFAufPosRech::auswahlGeaendert()
{
    btn_Uebernehmen->setEnabled(Anzahl() > 0);
}

// --- TFPreisArtikelAuftrag ------------------------------------------------------------------------

TFPreisArtikelAuftrag::TFPreisArtikelAuftrag(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("Übersicht der nicht berechneten Preisartikel eines Auftrags"),
                      QStringLiteral("Folgende Auftragspositionen enthalten Preisartikel, welche noch nicht berechnet "
                                     "sind. Bitte wählen Sie den oder die entsprechenden Preisartikel zur Berechnung "
                                     "aus."),
                      {{QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer")},
                       {QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position")},
                       {QStringLiteral("BMENGE"), QStringLiteral("Menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("EINZELPREIS"), QStringLiteral("Einzelpreis")},
                       {QStringLiteral("SUMME"), QStringLiteral("Gesamt")}})
{
    setObjectName(QStringLiteral("TFPreisArtikelAuftrag"));
    auto* knoepfe = new QHBoxLayout();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Schliessen);
    static_cast<QVBoxLayout*>(layout())->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        Abgebrochen = false;
        close();
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        close();
    });
}

int TFPreisArtikelAuftrag::_Set_RechNr(int RechNr)
{
    // the orders come from the invoice's own positions (bound number)
    if (!laden(QStringLiteral(
                   "select ap.NUMMER, ap.AUFTRAGNR, ap.AUFPOS, ap.BMENGE, ap.ARTIKELNR, ap.ARTIKELBEZ, "
                   "ap.ARTIKELBEZ_FREMDSPRACHE, ap.MEHNR, ap.PREISMENGE, ap.RABATT, ap.PREISART, ap.SKONTOFAEHIG, "
                   "ap.EINZELPREIS, ap.SUMME from AUFPOS ap\r\nwhere (ap.AUFTRAGNR in (select distinct rp.AUFTRAGNR "
                   "from RECHPOS rp where rp.RECHNR = :NR and rp.AUFTRAGNR > 0))\r\nand (ap.PREISART = 'P') and "
                   "(ap.RECHKZ = 'N')\r\norder by ap.AUFTRAGNR, ap.AUFPOS, ap.NUMMER"),
               {{QStringLiteral("NR"), RechNr}}, QStringLiteral("TFPreisArtikelAuftrag.FQuorForm_MVShow()"),
               QStringLiteral("Fehler beim Ausführen der Abfrage\r\n(Ermitteln der Preisartikel zu "
                              "Auftragsposition).\r\n")))
        return -1;
    return m_zeilen.size();
}

// --- TFRechpos ------------------------------------------------------------------------------------

TFRechpos::TFRechpos(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("Auswahl der Rechnungspositionen"),
                      QStringLiteral("Wählen Sie hier die Rechnungspositionen aus, die Sie übernehmen möchten. Zur "
                                     "Auswahl mehrerer Positionen in der Tabelle halten Sie die STRG-Taste gedrückt und "
                                     "markieren Sie die gewünschte Position mit der Maus. Positionen stornierter "
                                     "Rechnungen werden nicht zur Auswahl angeboten."),
                      {{QStringLiteral("RECHPOS"), QStringLiteral("Position")},
                       {QStringLiteral("RMENGE"), QStringLiteral("Menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("EPREIS"), QStringLiteral("Einzel-~preis")},
                       {QStringLiteral("GPREIS"), QStringLiteral("Gesamt")}})
{
    setObjectName(QStringLiteral("TFRechpos"));
    Auswahl_Nummer.clear();
    btn_AllesAuswaehlen->setToolTip(QStringLiteral("Alle Positionen auswählen"));
    btn_AuswahlAufheben->setToolTip(QStringLiteral("Positionauswahl aufheben"));
    auto* knoepfe = new QHBoxLayout();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    static_cast<QVBoxLayout*>(layout())->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        const QVariantList zeilen = AusgewaehlteZeilen();
        if (zeilen.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie eine Rechnungsposition zur Übernahme aus."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        QStringList nummern;
        for (const QVariant& z : zeilen)
            nummern << QString::number(z.toMap().value(QStringLiteral("NUMMER")).toInt());
        Auswahl_Nummer.clear();
        Auswahl_Name = nummern.join(QLatin1Char(','));
        close();
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Auswahl_Nummer = QStringLiteral("Abbruch");
        close();
    });
    // closing by the title bar is a cancel as well
    Auswahl_Nummer = QStringLiteral("Abbruch");
}

int TFRechpos::_Set_RechNr(int RechNr)
{
    QString sql = QStringLiteral("select\r\n  rp.*\r\nfrom RECHPOS rp\r\n  left outer join RECHKOPF rk on (rp.RECHNR = "
                                 "rk.RECHNR)\r\nwhere\r\n  (rk.STORNO <> 'J')");
    QVariantMap werte;
    if (RechNr >= 0) {
        const QString titel = QStringLiteral("Auswahl der Rechnungspositionen zur Rechnung ") + QString::number(RechNr);
        ip_Kopf->SetTitle(titel);
        setCaption(titel);
        sql += QStringLiteral("\r\n  and (rp.RECHNR = :iRechNr) ");
        werte.insert(QStringLiteral("iRechNr"), RechNr);
    }
    sql += QStringLiteral("\r\norder by \r\n  rp.RECHPOS ");
    if (!laden(sql, werte, QStringLiteral("TFRechpos._AbfrageStarten()"),
               QStringLiteral("Fehler beim Ausführen der Abfrage (Rechnungspositionen ermitteln).\r\n")))
        return -1;
    return m_zeilen.size();
}

// --- TFLiefsch_RechAdressen -----------------------------------------------------------------------

TFLiefsch_RechAdressen::TFLiefsch_RechAdressen(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("Rechnungsadressen zu Lieferschein"),
                      QStringLiteral("Dieser Lieferschein enthält Aufträge mit unterschiedlichen Rechnungsadressen. "
                                     "Bitte wählen Sie hier die Positionen, die in eine gemeinsame Rechnung übernommen "
                                     "werden sollen."),
                      {{QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Liefer-~schein-~position")},
                       {QStringLiteral("LMENGE"), QStringLiteral("Liefer-~menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("RNAME"), QStringLiteral("Name")},
                       {QStringLiteral("RBEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                       {QStringLiteral("RSTRASSE"), QStringLiteral("Strasse")},
                       {QStringLiteral("RPLZ_ORT"), QStringLiteral("PLZ / Ort")},
                       {QStringLiteral("BERECHNET"), QStringLiteral("Berechnet")}})
{
    setObjectName(QStringLiteral("TFLiefsch_RechAdressen"));
    auto* knoepfe = new QHBoxLayout();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setToolTip(QStringLiteral("ausgewählte Positionen in eine neue Rechnung übernehmen."));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    static_cast<QVBoxLayout*>(layout())->addLayout(knoepfe);
    Auswahl_Nummer = QStringLiteral("Abbruch");
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        const QVariantList zeilen = AusgewaehlteZeilen();
        if (zeilen.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Sie haben keine Lieferscheinposition(en) ausgewählt."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        QStringList nummern;
        for (const QVariant& z : zeilen)
            nummern << QString::number(z.toMap().value(QStringLiteral("NUMMER")).toInt());
        Auswahl_Nummer = QStringLiteral("OK");
        Lieferpositionen_Auswahl = QStringLiteral(" in (") + nummern.join(QLatin1Char(',')) + QStringLiteral(") ");
        close();
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Auswahl_Nummer = QStringLiteral("Abbruch");
        close();
    });
}

int TFLiefsch_RechAdressen::_Set_LieferscheinNr(int LieferscheinNr)
{
    const QString titel = QStringLiteral("Rechnungsadressen zu Lieferschein ") + QString::number(LieferscheinNr);
    ip_Kopf->SetTitle(titel);
    setCaption(titel);
    if (!laden(QStringLiteral("select L.NUMMER, L.LIEFERSCHEINPOS, L.LMENGE, L.ARTIKELNR, L.ARTIKELBEZ, L.BERECHNET, "
                              "R.RNAME, R.RBEZEICHNUNG, R.RSTRASSE, R.RPLZ_ORT from LIEFPOS L left outer join "
                              "AUFTRAG_GET_RECHADRESS(L.AUFTRAGNR) R on (1 = 1) where L.LIEFERSCHEINNR = :iLiefNr "
                              "order by L.LIEFERSCHEINPOS"),
               {{QStringLiteral("iLiefNr"), LieferscheinNr}}, QStringLiteral("TFLiefsch_RechAdressen.FQuorForm_MVShow()"),
               QStringLiteral("Fehler beim Ermitteln der Rechnungsadressen zum Lieferschein.\r\n")))
        return -1;
    return m_zeilen.size();
}

bool TFLiefsch_RechAdressen::ankreuzenErlaubt(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size()
        || m_zeilen[Zeile].value(QStringLiteral("BERECHNET")).toString() != QLatin1String("J"))
        return true;
    return mv::vcl::messageDlg(QStringLiteral("Achtung: Sie wählen eine bereits berechnete Position!"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbOKCancel)
           == mv::vcl::mrOk;
}

// --- TFLiefRechnungen -----------------------------------------------------------------------------

TFLiefRechnungen::TFLiefRechnungen(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("Rechnungen/Gutschriften zum Lieferschein"),
                      QStringLiteral("Hier sehen Sie alle Rechnungen, die zu diesem Lieferschein erstellt wurden."),
                      {{QStringLiteral("RECHGUTKZ"), QStringLiteral("Rechnung/~Gutschrift")},
                       {QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Lieferschein-~position")},
                       {QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer *")},
                       {QStringLiteral("RECHPOS"), QStringLiteral("Rechnungs-~position")},
                       {QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer")},
                       {QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position")},
                       {QStringLiteral("PREISART"), QStringLiteral("Preis-~art")},
                       {QStringLiteral("RMENGE"), QStringLiteral("Berechnete~Menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung (F2)")},
                       {QStringLiteral("EPREIS"), QStringLiteral("Einzelpreis")},
                       {QStringLiteral("PREISMENGE"), QStringLiteral("Preis-~menge")},
                       {QStringLiteral("RABATT"), QStringLiteral("Rabatt")},
                       {QStringLiteral("GPREIS"), QStringLiteral("Gesamt")}})
{
    setObjectName(QStringLiteral("TFLiefRechnungen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    // a list, not a picker
    grd_Auswahl->setColumnHidden(0, true);
    btn_AllesAuswaehlen->hide();
    btn_AuswahlAufheben->hide();
    auto* fuss = new QHBoxLayout();
    lbl_Summe = new QLabel(this);
    lbl_Summe->setObjectName(QStringLiteral("lbl_Summe"));
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(lbl_Summe);
    fuss->addStretch(1);
    fuss->addWidget(btn_Aktualisieren);
    fuss->addWidget(btn_Schliessen);
    static_cast<QVBoxLayout*>(layout())->addLayout(fuss);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Rechnungen_Lieferschein_Ermitteln(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(grd_Auswahl->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 3)
            _Rechnung_Oeffnen(grd_Auswahl->currentRow());
    });
}

void TFLiefRechnungen::doShow()
{
    TFZeilenAuswahl::doShow();
    if (!Formular_Schluessel.trimmed().isEmpty()) {
        m_lieferschein = Formular_Schluessel.trimmed().toInt();
        ip_Kopf->SetTitle(QStringLiteral("Rechnungen/Gutschriften zu Lieferschein ") + QString::number(m_lieferschein));
        Formular_Schluessel.clear();
    }
    _Rechnungen_Lieferschein_Ermitteln();
}

int TFLiefRechnungen::_Rechnungen_Lieferschein_Ermitteln()
{
    // the note number is bound as a number
    const bool ok = laden(QStringLiteral("select P.*, K.RECHGUTKZ from RECHPOS P left outer join RECHKOPF K on "
                                         "(P.RECHNR = K.RECHNR) where P.LIEFERSCHEINNR = :LS order by "
                                         "P.LIEFERSCHEINPOS, P.RECHNR, P.RECHPOS"),
                          {{QStringLiteral("LS"), m_lieferschein}},
                          QStringLiteral("TFLiefRechnungen._Rechnungen_Lieferschein_Ermitteln()"),
                          QStringLiteral("Fehler beim Ermitteln der Rechnungen zum Lieferschein.\r\n"));
    m_summe = 0;
    for (int r = 0; r < m_zeilen.size(); ++r) {
        m_summe += m_zeilen[r].value(QStringLiteral("GPREIS")).toDouble();
        const QString art = m_zeilen[r].value(QStringLiteral("RECHGUTKZ")).toString();
        const QColor farbe = art == QLatin1String("P") ? QColor(192, 192, 192)
                             : art == QLatin1String("G") ? QColor(255, 255, 0)
                                                         : QColor();
        if (farbe.isValid())
            for (int c = 0; c < grd_Auswahl->columnCount(); ++c) {
                grd_Auswahl->item(r, c)->setBackground(farbe);
                grd_Auswahl->item(r, c)->setForeground(QColor(0, 0, 0));
            }
    }
    lbl_Summe->setText(QStringLiteral("Gesamt: ") + QLocale(QLocale::German).toString(m_summe, 'f', 2));
    if (!m_zeilen.isEmpty())
        grd_Auswahl->setCurrentCell(0, 1);
    return ok ? m_zeilen.size() : -1;
}

void TFLiefRechnungen::_Rechnung_Oeffnen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return;
    const QString klasse = QStringLiteral("TFRechnung");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    Formular_Schluessel.clear();
    Formular_Schluessel_2 = QString::number(m_zeilen[Zeile].value(QStringLiteral("RECHNR")).toInt());
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
    Formular_Schluessel_2.clear();
    if (f)
        f->show();
}
