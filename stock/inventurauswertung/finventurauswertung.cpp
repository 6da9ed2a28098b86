// The stocktaking evaluation window.
#include "stock/inventurauswertung/finventurauswertung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/inventurauswertung/inventurabfrage.h"
#include "stock/uebersicht/listendruck.h"

using fensterbau::benannt;

namespace {

const struct {
    const char* feld;
    const char* titel;
    int stellen;  // -1 text, -2 date
} kInventurSpalten[] = {{"NUMMER", "Laufende\nNummer", -1},     {"TEILENR", "Nummer *", -1},
                        {"BEZEICHNUNG", "Bezeichnung", -1},     {"LAGERORT", "Lagerort", -1},
                        {"CHARGENNUMMER", "Chargen-\nnummer", -1}, {"BESTAND_LAGERORT", "Bestand am\nLagerort", 3},
                        {"DATUM", "Buchungsdatum", -2},         {"BEWERTUNG_GRAD", "Grad\nBewertung", 2},
                        {"PREIS", "Preis", 2},                  {"INVENTUR_WERT", "Inventur-\nwert", 2}};

} // namespace

TInventurAuswertungSeite::TInventurAuswertungSeite(const QString& art, QWidget* eltern) : QWidget(eltern), TeileArt(art)
{
    const bool material = TeileArt == QLatin1String("M");
    setObjectName(material ? QStringLiteral("TFInventurAuswertung_Material") : QStringLiteral("TFInventurAuswertung_Artikel"));
    auto* h = new QHBoxLayout(this);
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "gb_Filter");
    auto* f = new QFormLayout(filter);
    rbn_Stichtag = benannt(new QRadioButton(QStringLiteral("Stichtag"), filter), "rbn_Stichtag");
    rbn_StichtagInvBuchungen =
        benannt(new QRadioButton(QStringLiteral("Nur Inventurbuchungen\r\nzum Stichtag"), filter), "rbn_StichtagInvBuchungen");
    rbn_StichtagInvBuchungen->setChecked(true);
    cbInventurDatum = fensterbau::datumsfeld(filter, "cbInventurDatum");
    cbInventurDatum->setDate(QDate::currentDate());
    cbInventurDatumAb = fensterbau::datumsfeld(filter, "cbInventurDatumAb");
    chbx_Stichtag = benannt(new QCheckBox(QStringLiteral("Nur dieser Tag"), filter), "chbx_Stichtag");
    chbx_MitLagerwert = benannt(new QCheckBox(QStringLiteral("Inventurwert anzeigen"), filter), "chbx_MitLagerwert");
    chbx_MitLagerwert->setChecked(true);
    cbLagerwert = benannt(new QComboBox(filter), material ? "cbLagerwert_Material" : "cbLagerwert");
    const QStringList arten =
        material ? QStringList{QStringLiteral("Kalkulierter EK-Preis mit MGK"), QStringLiteral("Kalkulierter EK-Preis ohne MGK"),
                               QStringLiteral("Aktueller EK-Preis mit MGK"), QStringLiteral("Aktueller EK-Preis ohne MGK"),
                               QStringLiteral("EK-Preis aus letzter Bestellung"), QStringLiteral("Wert des Formats mit MGK"),
                               QStringLiteral("Wert des Formats ohne MGK")}
                 : QStringList{QStringLiteral("Mittlerer Verkaufspreis"), QStringLiteral("Herstellkosten aus Artkelstamm"),
                               QStringLiteral("Verkaufspreis aus letztem Auftrag"), QStringLiteral("Kalkulierter Einkaufspreis"),
                               QStringLiteral("Aktueller allgemeiner Verkaufspreis"),
                               QStringLiteral("Aktueller allgemeiner Einkaufspreis"),
                               QStringLiteral("Inventurpreis aus Artikelstamm"), QStringLiteral("EK-Preis aus letzter Bestellung"),
                               QStringLiteral("Herstellkosten aus Vorkalkulationsartikel")};
    cbLagerwert->addItems(arten);
    const QString parameter = material ? QStringLiteral("Inventur_Auswertung_Lagerwert_Berechnung_Material")
                                       : QStringLiteral("Inventur_Auswertung_Lagerwert_Berechnung_Artikel");
    const QString vorgabe = material ? QStringLiteral("2") : QStringLiteral("3");
    int art0 = vorgabe.toInt();
    mv::vcl::guarded([&] {
        if (_dataSystem)
            art0 = _dataSystem->_Get_SystemParameter(parameter, vorgabe).toInt();
    });
    cbLagerwert->setCurrentIndex(_Bewertungsart_Begrenzen(art0, int(arten.size()) - 1));
    chbx_Keine0Bestaende = benannt(new QCheckBox(QStringLiteral("Bestände mit der Menge 0,00 ausschließen"), filter),
                                   "chbx_Keine0Bestaende");
    chbx_Keine0Bestaende->setChecked(true);
    f->addRow(rbn_Stichtag);
    f->addRow(rbn_StichtagInvBuchungen);
    f->addRow(QStringLiteral("Stichtag"), cbInventurDatum);
    f->addRow(QStringLiteral("von"), cbInventurDatumAb);
    f->addRow(QString(), chbx_Stichtag);
    f->addRow(QString(), chbx_MitLagerwert);
    f->addRow(QStringLiteral("Inventurwert = Lagerbestand *"), cbLagerwert);
    f->addRow(QString(), chbx_Keine0Bestaende);
    btn_Aktualisieren = benannt(new QPushButton(QStringLiteral("Aktualisieren"), filter), "btn_Aktualisieren");
    btn_Aktualisieren->setToolTip(QStringLiteral("Inventurauswertung durchführen"));
    f->addRow(btn_Aktualisieren);
    h->addWidget(filter);
    auto* liste = new QVBoxLayout;
    liste->addWidget(new QLabel(QStringLiteral("Inventurauswertung"), this));
    grdInvAuswert = benannt(new QTableWidget(this), material ? "grdInvAuswertMaterial" : "grdInvAuswertArtikel");
    grdInvAuswert->setColumnCount(int(std::size(kInventurSpalten)));
    QStringList titel;
    for (const auto& s : kInventurSpalten)
        titel << QString::fromUtf8(s.titel);
    grdInvAuswert->setHorizontalHeaderLabels(titel);
    grdInvAuswert->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInvAuswert->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInvAuswert->verticalHeader()->hide();
    liste->addWidget(grdInvAuswert, 1);
    auto* summe = new QHBoxLayout;
    summe->addWidget(new QLabel(QStringLiteral("Summe Lagerwerte:"), this));
    lbl_SummeLagerwerte = benannt(new QLabel(QStringLiteral("(noch nicht berechnet)"), this), "lbl_SummeLagerwerte");
    summe->addWidget(lbl_SummeLagerwerte);
    btn_Summe = benannt(new QPushButton(QStringLiteral("Summe Lagerwerte"), this), "btn_SummeLagerwerte");
    summe->addWidget(btn_Summe);
    summe->addStretch();
    liste->addLayout(summe);
    h->addLayout(liste, 1);
    connect(chbx_Stichtag, &QCheckBox::toggled, cbInventurDatumAb, &QWidget::setDisabled);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Inventurauswertung_Laden(); }); });
    connect(btn_Summe, &QPushButton::clicked, this, [this] { _Summe_Berechnen(); });
}

bool TInventurAuswertungSeite::_Inventurauswertung_Laden()
{
    lbl_SummeLagerwerte->setText(QStringLiteral("(noch nicht berechnet)"));
    TInventurFilter f;
    f.TeileArt = TeileArt;
    f.NurInventurbuchungen = rbn_StichtagInvBuchungen->isChecked();
    f.Zeitraum = _Inventur_Zeitraum(fensterbau::datum(cbInventurDatum), fensterbau::datum(cbInventurDatumAb),
                                    chbx_Stichtag->isChecked(), QDate::currentDate());
    f.MitWert = chbx_MitLagerwert->isChecked();
    f.Bewertungsart = cbLagerwert->currentIndex();
    f.OhneNullbestaende = chbx_Keine0Bestaende->isChecked();
    QString sql, fehler;
    QVariantMap werte;
    if (!_Inventurauswertung_Sql(f, sql, werte, fehler)) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    mv::vcl::WaitCursor sanduhr;
    grdInvAuswert->setRowCount(0);
    Geladen = false;
    mv::db::Transaction* t = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Lokal"));
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t, sql, werte);
        q->open();
        for (int r = 0; !q->eof(); q->next(), ++r) {
            grdInvAuswert->insertRow(r);
            for (int c = 0; c < int(std::size(kInventurSpalten)); ++c) {
                const mv::db::Field& feld = q->fieldByName(QLatin1String(kInventurSpalten[c].feld));
                const int stellen = kInventurSpalten[c].stellen;
                const QString text = feld.isNull()  ? QString()
                                     : stellen == -2 ? feld.asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                                     : stellen >= 0  ? QLocale(QLocale::German).toString(feld.asDouble(), 'f', stellen)
                                                     : feld.asString();
                auto* item = new QTableWidgetItem(text);
                item->setData(Qt::UserRole, feld.isNull() ? QVariant() : feld.value());
                grdInvAuswert->setItem(r, c, item);
            }
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        delete t;
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFInventurAuswertung._Inventurauswertung()"),
                                        QStringLiteral("Problem bei der Inventurauswertung.\r\n") + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        return false;
    }
    delete t;
    Geladen = true;
    DruckSql = sql;
    DruckWerte = werte;
    return true;
}

void TInventurAuswertungSeite::_Summe_Berechnen()
{
    double summe = 0;
    for (int r = 0; r < grdInvAuswert->rowCount(); ++r)
        summe += grdInvAuswert->item(r, int(std::size(kInventurSpalten)) - 1)->data(Qt::UserRole).toDouble();
    lbl_SummeLagerwerte->setText(QLocale(QLocale::German).toString(summe, 'f', 2));
}

TFInventurAuswertung::TFInventurAuswertung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventurAuswertung"));
    setClassName(QStringLiteral("TFInventurAuswertung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Inventurauswertung Artikel / Material"));
    resize(1200, 720);
    auto* v = new QVBoxLayout(this);
    ip_Header = benannt(new QLabel(QStringLiteral("Inventurauswertung Artikel / Material"), this), "ip_Header");
    v->addWidget(ip_Header);
    auto* teiler = new QSplitter(this);
    fctv_InventurAuswertungStruktur = benannt(new QTreeWidget(teiler), "fctv_InventurAuswertungStruktur");
    fctv_InventurAuswertungStruktur->setHeaderLabel(QStringLiteral("Auswahl"));
    auto* wurzel = new QTreeWidgetItem(fctv_InventurAuswertungStruktur, {QStringLiteral("Inventurauswertung")});
    wurzel->setData(0, Qt::UserRole, 1);
    (new QTreeWidgetItem(wurzel, {QStringLiteral("Artikel")}))->setData(0, Qt::UserRole, 11);
    (new QTreeWidgetItem(wurzel, {QStringLiteral("Material")}))->setData(0, Qt::UserRole, 12);
    fctv_InventurAuswertungStruktur->expandAll();
    aopgr_InventurAuswertung = benannt(new QStackedWidget(teiler), "aopgr_InventurAuswertung");
    aopgr_InventurAuswertung->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie links einen Bereich aus."), aopgr_InventurAuswertung));
    Artikel = new TInventurAuswertungSeite(QStringLiteral("A"), aopgr_InventurAuswertung);
    Material = new TInventurAuswertungSeite(QStringLiteral("M"), aopgr_InventurAuswertung);
    aopgr_InventurAuswertung->addWidget(Artikel);
    aopgr_InventurAuswertung->addWidget(Material);
    teiler->setStretchFactor(1, 1);
    v->addWidget(teiler, 1);
    auto* fuss = new QHBoxLayout;
    btn_Drucken = benannt(new QPushButton(QStringLiteral("Drucken"), this), "btn_Drucken");
    auto* schliessen = benannt(new QPushButton(QStringLiteral("Schließen"), this), "btn_Schliessen");
    fuss->addStretch();
    fuss->addWidget(btn_Drucken);
    fuss->addWidget(schliessen);
    v->addLayout(fuss);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Seite_Drucken(); }); });
    connect(schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(fctv_InventurAuswertungStruktur, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        if (k)
            Seite_Aktivieren(k->data(0, Qt::UserRole).toInt());
    });
}

void TFInventurAuswertung::Seite_Aktivieren(int Knotenwert)
{
    if (Knotenwert != 11 && Knotenwert != 12)
        return;
    aopgr_InventurAuswertung->setCurrentWidget(Knotenwert == 11 ? Artikel : Material);
    ip_Header->setText(QStringLiteral("Inventurauswertung: ") + (Knotenwert == 11 ? QStringLiteral("Artikel") : QStringLiteral("Material")));
}

void TFInventurAuswertung::_Seite_Drucken()
{
    auto* seite = qobject_cast<TInventurAuswertungSeite*>(aopgr_InventurAuswertung->currentWidget());
    if (!seite) {
        mv::vcl::messageDlg(QStringLiteral("Drucken nicht möglich:\r\nEs wurde kein Bereich ausgewählt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!seite->Geladen) {
        mv::vcl::messageDlg(QStringLiteral("Bitte starten Sie zuerst die Auswertung."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    const bool material = seite->TeileArt == QLatin1String("M");
    QStringList nummern;
    for (int r = 0; r < seite->grdInvAuswert->rowCount(); ++r)
        nummern << seite->grdInvAuswert->item(r, 0)->data(Qt::UserRole).toString();
    QVariantMap parameter = seite->DruckWerte;
    parameter.insert(QStringLiteral("cMitLagerwert"),
                     seite->chbx_MitLagerwert->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    if (!Druck)
        Druck = new TLagerListendruck(this);
    Druck->Drucken({material ? QStringLiteral("InventurlisteMaterial;1") : QStringLiteral("Inventurliste;1")}, nummern, parameter,
                   {{material ? QStringLiteral("INVENTURLISTEMATERIAL") : QStringLiteral("INVENTURLISTE"),
                     _Inventurliste_Druck_Sql(seite->DruckSql)}});
}
