#include "shipping/paletten/fpalettenauswahl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace datenzugriff;

TFPalettenAuswahl::TFPalettenAuswahl(QWidget* owner) : TFQuorForm_MV(owner), ta_Lokal(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFPalettenAuswahl"));
    setClassName(QStringLiteral("TFPalettenAuswahl"));
    setCaption(QStringLiteral("Palettenauswahl (Übernahme in Lieferschein)"));
    ta_Lokal->setParams(rcParameter());
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Palettenauswahl (Übernahme in Lieferschein)"),
                               QStringLiteral("Markieren Sie die Paletten, deren noch nicht gelieferte Positionen in den "
                                              "Lieferschein übernommen werden sollen."),
                               40);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    dtp_Von = fensterbau::datumsfeld(this, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(this, "dtp_Bis");
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    edt_PalettenNr = benannt(new QLineEdit(this), "edt_PalettenNr");
    cb_Geliefert = benannt(new QComboBox(this), "cb_Geliefert");
    cb_Geliefert->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cb_Geliefert->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Geliefert->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    cb_Geliefert->setCurrentIndex(2);
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_FilterLoeschen = fensterbau::knopf(this, "btn_FilterLoeschen", QStringLiteral("Filter löschen"));
    filter->addWidget(new QLabel(QStringLiteral("Datum von"), this));
    filter->addWidget(dtp_Von);
    filter->addWidget(new QLabel(QStringLiteral("bis"), this));
    filter->addWidget(dtp_Bis);
    filter->addWidget(new QLabel(QStringLiteral("Paletten-\r\nnummer"), this));
    filter->addWidget(edt_PalettenNr);
    filter->addWidget(new QLabel(QStringLiteral("Palette\r\nvollständig\r\ngeliefert"), this));
    filter->addWidget(cb_Geliefert);
    filter->addWidget(btn_Aktualisieren);
    filter->addWidget(btn_FilterLoeschen);
    v->addLayout(filter);
    lbl_Paletten = benannt(new QLabel(QStringLiteral("Paletten"), this), "lbl_Paletten");
    v->addWidget(lbl_Paletten);
    grd_Paletten = benannt(new QTableWidget(0, 11, this), "grd_Paletten");
    grd_Paletten->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl"), QStringLiteral("Nummer"), QStringLiteral("Palette\nvollständig\ngeliefert"),
         QStringLiteral("Kunde"), QStringLiteral("Anrede"), QStringLiteral("Name"), QStringLiteral("Bezeichnung"),
         QStringLiteral("Strasse"), QStringLiteral("PLZ / Ort"), QStringLiteral("Datum"), QStringLiteral("Anwender")});
    grd_Paletten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Paletten->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grd_Paletten, 2);
    grd_Positionen = benannt(new QTableWidget(0, 8, this), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels({QStringLiteral("Auftrags-\nnummer"), QStringLiteral("Auftrags-\nposition"),
                                               QStringLiteral("Menge"), QStringLiteral("Artikelnummer"),
                                               QStringLiteral("Artikelbezeichnung"), QStringLiteral("Datum"),
                                               QStringLiteral("Geliefert"), QStringLiteral("Lieferschein-\nnummer")});
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grd_Positionen, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopf(this, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { btn_FilterLoeschenClick(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
    });
    connect(grd_Paletten, &QTableWidget::currentCellChanged, this, [this] { _Lese_PalettenscheinPos(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { btn_AktualisierenClick(); });
}

TFPalettenAuswahl::~TFPalettenAuswahl()
{
    transaktionFestschreiben(ta_Lokal);
}

void TFPalettenAuswahl::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    btn_AktualisierenClick();
    grd_Paletten->setFocus();
}

void TFPalettenAuswahl::btn_FilterLoeschenClick()
{
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    edt_PalettenNr->clear();
    cb_Geliefert->setCurrentIndex(0);
}

void TFPalettenAuswahl::btn_AktualisierenClick()
{
    grd_Paletten->setRowCount(0);
    QStringList z{QStringLiteral("select P.* from PALETTENSCHEIN P "), QStringLiteral("where (P.NUMMER <> 0) "),
                  QStringLiteral("  and (P.KUNDENNUMMER = :iKundenNr) ")};
    QVariantMap werte{{QStringLiteral("iKundenNr"), KundenNr}};
    const QDate von = fensterbau::datum(dtp_Von);
    const QDate bis = fensterbau::datum(dtp_Bis);
    if (von.isValid()) {
        z << QStringLiteral("  and (P.DATUM >= :VON) ");
        werte.insert(QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
    }
    if (bis.isValid()) {
        z << QStringLiteral("  and (P.DATUM <= :BIS) ");
        werte.insert(QStringLiteral("BIS"), QDateTime(bis, QTime(23, 59, 59, 999)));
    }
    const QString nummerText = edt_PalettenNr->text().trimmed();
    if (!nummerText.isEmpty()) {
        bool ok = false;
        const int nummer = nummerText.toInt(&ok);
        // a number that is no number matches nothing
        z << QStringLiteral("  and (P.NUMMER = :NUMMER) ");
        werte.insert(QStringLiteral("NUMMER"), ok ? nummer : -1);
    }
    const QString geliefert = cb_Geliefert->currentData().toString();
    if (geliefert == QLatin1String("J") || geliefert == QLatin1String("N")) {
        z << QStringLiteral("  and (P.GELIEFERT = :GELIEFERT) ");
        werte.insert(QStringLiteral("GELIEFERT"), geliefert);
    }
    z << QStringLiteral(" order by P.NUMMER");
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal, z.join(QStringLiteral("\r\n")), werte);
        q->open();
        for (; !q->eof(); q->next()) {
            const int r = grd_Paletten->rowCount();
            grd_Paletten->insertRow(r);
            auto* marke = new QTableWidgetItem();
            marke->setFlags(marke->flags() | Qt::ItemIsUserCheckable);
            marke->setCheckState(Qt::Unchecked);
            marke->setData(Qt::UserRole, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            grd_Paletten->setItem(r, 0, marke);
            const QStringList werteZeile{q->fieldByName(QStringLiteral("NUMMER")).asString(),
                                         q->fieldByName(QStringLiteral("GELIEFERT")).asString(),
                                         q->fieldByName(QStringLiteral("KUNDENNUMMER")).asString(),
                                         q->fieldByName(QStringLiteral("ANREDE")).asString(),
                                         q->fieldByName(QStringLiteral("NAME")).asString(),
                                         q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                                         q->fieldByName(QStringLiteral("STRASSE")).asString(),
                                         q->fieldByName(QStringLiteral("PLZ_ORT")).asString(),
                                         q->fieldByName(QStringLiteral("DATUM")).asDateTime().toString(
                                             QStringLiteral("dd.MM.yyyy")),
                                         q->fieldByName(QStringLiteral("BENUTZER")).asString()};
            for (int c = 0; c < werteZeile.size(); ++c)
                grd_Paletten->setItem(r, c + 1, new QTableWidgetItem(werteZeile.at(c)));
        }
        q->close();
        ta.festschreiben();
        lbl_Paletten->setText(QStringLiteral("Paletten zu Kunde ") + QString::number(KundenNr) + QStringLiteral(" | ")
                              + KundenName + QStringLiteral(" [Anzahl: ") + QString::number(grd_Paletten->rowCount())
                              + QStringLiteral("]"));
    } catch (const std::exception& e) {
        lbl_Paletten->setText(QStringLiteral("Paletten"));
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFPalettenAuswahl.btn_AktualisierenClick()"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage (Paletten ermitteln).\r\n")
                                            + fehlerText(e),
                                        fehlerText(e), &e);
    }
    if (grd_Paletten->rowCount() > 0)
        grd_Paletten->setCurrentCell(0, 1);
    _Lese_PalettenscheinPos();
}

void TFPalettenAuswahl::_Lese_PalettenscheinPos()
{
    grd_Positionen->setRowCount(0);
    const int r = grd_Paletten->currentRow();
    if (r < 0 || !grd_Paletten->item(r, 0))
        return;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select PP.*, AP.ARTIKELBEZ from PALETTENSCHEIN_POS PP join AUFPOS AP on "
                                        "((AP.AUFTRAGNR = PP. AUFTRAGNUMMER) and (AP.AUFPOS = PP.AUFTRAGPOS)) where "
                                        "(PP.PALETTENSCHEINNUMMER = :NUMMER) and (AP.PREISART = 'A') order by "
                                        "PP.AUFTRAGNUMMER, PP.AUFTRAGPOS "),
                         {{QStringLiteral("NUMMER"), grd_Paletten->item(r, 0)->data(Qt::UserRole)}});
        q->open();
        for (; !q->eof(); q->next()) {
            const int z = grd_Positionen->rowCount();
            grd_Positionen->insertRow(z);
            const QStringList werte{q->fieldByName(QStringLiteral("AUFTRAGNUMMER")).asString(),
                                    q->fieldByName(QStringLiteral("AUFTRAGPOS")).asString(),
                                    q->fieldByName(QStringLiteral("MENGE")).asString(),
                                    q->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                    q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString(),
                                    q->fieldByName(QStringLiteral("DATUM")).asDateTime().toString(
                                        QStringLiteral("dd.MM.yyyy")),
                                    q->fieldByName(QStringLiteral("GELIEFERT")).asString(),
                                    q->fieldByName(QStringLiteral("LIEFERSCHEINNR")).asString()};
            for (int c = 0; c < werte.size(); ++c)
                grd_Positionen->setItem(z, c, new QTableWidgetItem(werte.at(c)));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFPalettenAuswahl._Lese_PalettenscheinPos()"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage (Palettenschienpositionen "
                                                       "lesen).\r\n")
                                            + fehlerText(e),
                                        fehlerText(e), &e);
    }
}

void TFPalettenAuswahl::btn_UebernehmenClick()
{
    Abgebrochen = false;
    QStringList nummern;
    for (int r = 0; r < grd_Paletten->rowCount(); ++r)
        if (grd_Paletten->item(r, 0)->checkState() == Qt::Checked)
            nummern << grd_Paletten->item(r, 0)->data(Qt::UserRole).toString();
    Auswahl = nummern.join(QLatin1Char(','));
    setModalResult(mv::vcl::mrOk);
}
