// The invoice picker: filters, the list and the hand-over of the pick.
#include "invoicing/auswahl/frechlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "invoicing/daten/rechnungsliste.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/messages.h"

namespace {

const QStringList kSpalten{QStringLiteral("BERART"),     QStringLiteral("RECHNR"),    QStringLiteral("KUNDENNR"),
                           QStringLiteral("NAME"),       QStringLiteral("BESTELLNR"), QStringLiteral("GESAMT"),
                           QStringLiteral("NETTOSUMME"), QStringLiteral("DRUCKDATUM"), QStringLiteral("ZIELDATUM"),
                           QStringLiteral("ZAHLUNG"),    QStringLiteral("ERLEDIGT"),  QStringLiteral("STORNO"),
                           QStringLiteral("RECHGUTKZ")};

} // namespace

TFRechList::TFRechList(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFRechList"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Rechnungsliste"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Rechnungsliste"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Bereitstellung von Rechnungen zur Übernahme und weiteren Verarbeitung. Geben Sie im linken Fensterbereich die "
        "gewünschten Filterkriterien ein. Nach Auswahl der Rechnung bestätigen Sie Ihre Auswahl mit der Schaltfläche "
        "\"Übernehmen\". Eine Übernahme einer Rechnung ist ebenfalls möglich, indem Sie auf die gewünschte "
        "Listeneintragung doppelt klicken. Stornierte Rechnungen werden standardmäßig nicht angezeigt."));
    haupt->addWidget(ip_Kopf);

    auto* filter = new QGridLayout();
    const auto ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edt_RechnungNr = new QLineEdit(this);
    edt_RechnungNr->setObjectName(QStringLiteral("edt_RechnungNr"));
    edt_RechnungNr->setValidator(ziffern);
    tKundenNr = new QLineEdit(this);
    tKundenNr->setObjectName(QStringLiteral("tKundenNr"));
    tKundenNr->setValidator(ziffern);
    cbRechart = new QComboBox(this);
    cbRechart->setObjectName(QStringLiteral("cbRechart"));
    cbRechart->addItems({QStringLiteral("Alle Rechnungsarten"), QStringLiteral("Rechnungen und Proforma-Rechnungen"),
                         QStringLiteral("Nur normale Rechnungen"), QStringLiteral("Nur Proforma-Rechnungen"),
                         QStringLiteral("Nur Korrekturrechnungen"), QStringLiteral("Nur Interne Rechnungen"),
                         QStringLiteral("Nur Vorlagenrechnungen")});
    RGoffen = new QComboBox(this);
    RGoffen->setObjectName(QStringLiteral("RGoffen"));
    RGoffen->addItems({QStringLiteral("Offen"), QStringLiteral("Bezahlt"), QStringLiteral("Egal")});
    RGoffen->setCurrentIndex(2);
    tVonRechdatum = new QDateEdit(QDate::currentDate().addDays(-61), this);
    tVonRechdatum->setObjectName(QStringLiteral("tVonRechdatum"));
    tVonRechdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chbx_OhneDatum = new QCheckBox(QStringLiteral("ohne Datum"), this);
    chbx_OhneDatum->setObjectName(QStringLiteral("chbx_OhneDatum"));
    edt_BestellNr = new QLineEdit(this);
    edt_BestellNr->setObjectName(QStringLiteral("edt_BestellNr"));
    edt_BestellNr->setToolTip(QStringLiteral("Ähnlichkeitssuche nach Bestellnummer"));
    edt_ArtikelNr = new QLineEdit(this);
    edt_ArtikelNr->setObjectName(QStringLiteral("edt_ArtikelNr"));
    edt_ArtikelNr->setToolTip(QStringLiteral("Exakte Suche nach Artikelnummer"));
    chbx_MitStornoRechnungen = new QCheckBox(QStringLiteral("Stornierte Rechnungen anzeigen"), this);
    chbx_MitStornoRechnungen->setObjectName(QStringLiteral("chbx_MitStornoRechnungen"));
    int r = 0;
    const auto zeile = [&](const QString& titel, QWidget* w, QWidget* w2 = nullptr) {
        filter->addWidget(new QLabel(titel, this), r, 0);
        filter->addWidget(w, r, 1);
        if (w2)
            filter->addWidget(w2, r, 2);
        ++r;
    };
    zeile(QStringLiteral("Rechnungs-\r\nnummer"), edt_RechnungNr);
    zeile(QStringLiteral("Kundennummer"), tKundenNr);
    zeile(QStringLiteral("Rechnungsart"), cbRechart);
    zeile(QStringLiteral(" Art "), RGoffen);
    zeile(QStringLiteral("Ab Druckdatum"), tVonRechdatum, chbx_OhneDatum);
    zeile(QStringLiteral("Bestellnummer"), edt_BestellNr);
    zeile(QStringLiteral("Artikelnummer"), edt_ArtikelNr);
    filter->addWidget(chbx_MitStornoRechnungen, r++, 1);
    haupt->addLayout(filter);

    auto* knoepfe = new QHBoxLayout();
    lbl_Anzahl = new QLabel(QStringLiteral("Rechnungen"), this);
    lbl_Anzahl->setObjectName(QStringLiteral("lbl_Anzahl"));
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Uebernehmen = fensterbau::knopf(this, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopf(this, "btn_Schliessen", QStringLiteral("Schließen"));
    knoepfe->addWidget(lbl_Anzahl);
    knoepfe->addStretch(1);
    for (QPushButton* b : {btn_Aktualisieren, btn_Uebernehmen, btn_Schliessen})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);

    grd_Rechnungen = new QTableWidget(0, kSpalten.size(), this);
    grd_Rechnungen->setObjectName(QStringLiteral("grd_Rechnungen"));
    grd_Rechnungen->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Nummer"),
                                               QStringLiteral("Name"), QStringLiteral("Bestellnummer"),
                                               QStringLiteral("Gesamtwert"), QStringLiteral("Nettosumme"),
                                               QStringLiteral("Druckdatum"), QStringLiteral("Zieldatum"),
                                               QStringLiteral("Zahlung"), QStringLiteral("erledigt"),
                                               QStringLiteral("storniert"), QStringLiteral("R/G")});
    grd_Rechnungen->setColumnHidden(kSpalten.size() - 1, true);
    grd_Rechnungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Rechnungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Rechnungen->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Rechnungen->horizontalHeader()->setStretchLastSection(true);
    haupt->addWidget(grd_Rechnungen, 1);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Rechnungen_Ermitteln(); });
    for (QLineEdit* e : {edt_RechnungNr, tKundenNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Rechnungen_Ermitteln(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { btn_SchliessenClick(); });
    connect(grd_Rechnungen, &QTableWidget::cellDoubleClicked, this, [this] { btn_UebernehmenClick(); });
    // what another window or service saved shows without a new search
    aenderung::abonnieren<aenderung::Rechnung>(this, [this](const aenderung::Rechnung&, const TAenderung&) {
        if (m_gelesen)
            nachAenderungLesen();
    });
}

TFRechList::~TFRechList() = default;

void TFRechList::doShow()
{
    TFQuorForm_MV::doShow();
    if (OhneStorno) {
        chbx_MitStornoRechnungen->setChecked(false);
        chbx_MitStornoRechnungen->hide();
    }
    if (OhneVorlagen && cbRechart->count() == 7)
        cbRechart->removeItem(6);
    _Rechnungen_Ermitteln();
    edt_RechnungNr->setFocus();
}

int TFRechList::_Rechnungen_Ermitteln()
{
    const int n = zeilenLesen();
    if (n > 0)
        grd_Rechnungen->selectRow(0);
    if (n == 1)
        grd_Rechnungen->setFocus();
    return n;
}

void TFRechList::nachAenderungLesen()
{
    // the search read again; the highlighted invoice stays
    const int zeile = grd_Rechnungen->currentRow();
    const QString nr = zeile >= 0 && grd_Rechnungen->item(zeile, 1) ? grd_Rechnungen->item(zeile, 1)->text() : QString();
    if (zeilenLesen() <= 0)
        return;
    int neu = 0;
    for (int r = 0; r < grd_Rechnungen->rowCount(); ++r)
        if (grd_Rechnungen->item(r, 1)->text() == nr)
            neu = r;
    grd_Rechnungen->selectRow(neu);
}

int TFRechList::zeilenLesen()
{
    m_gelesen = true;
    TRechListFilter f;
    f.RechNr = edt_RechnungNr->text().trimmed().toInt();
    f.KundenNr = tKundenNr->text();
    f.Art = cbRechart->currentIndex();
    f.Offen = RGoffen->currentIndex();
    if (!chbx_OhneDatum->isChecked())
        f.AbDruckdatum = tVonRechdatum->date();
    f.BestellNr = edt_BestellNr->text();
    f.ArtikelNr = edt_ArtikelNr->text();
    f.MitStorno = chbx_MitStornoRechnungen->isChecked() && !OhneStorno;
    f.OhneVorlagen = OhneVorlagen;
    grd_Rechnungen->setRowCount(0);
    QList<QVariantMap> zeilen;
    try {
        zeilen = ::_Rechnungen_Ermitteln(f);
    } catch (const std::exception& e) {
        lbl_Anzahl->setText(QStringLiteral("Rechnungen"));
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("_Rechnungen_Ermitteln();"),
                                        QStringLiteral("Fehler beim Ermitteln der Rechnungen/Korrekturrechnungen.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        return -1;
    }
    const QLocale de(QLocale::German);
    for (const QVariantMap& z : zeilen) {
        const int r = grd_Rechnungen->rowCount();
        grd_Rechnungen->insertRow(r);
        const QString art = z.value(QStringLiteral("RECHGUTKZ")).toString();
        const QColor farbe = art == QLatin1String("P")   ? QColor(218, 218, 218)
                             : art == QLatin1String("G") ? QColor(Qt::yellow)
                             : art == QLatin1String("V") ? QColor(153, 180, 209)
                                                         : QColor();
        for (int c = 0; c < kSpalten.size(); ++c) {
            const QVariant v = z.value(kSpalten[c]);
            QString text = v.toString();
            if (kSpalten[c] == QLatin1String("GESAMT") || kSpalten[c] == QLatin1String("NETTOSUMME")
                || kSpalten[c] == QLatin1String("ZAHLUNG"))
                text = de.toString(v.toDouble(), 'f', 2);
            else if (kSpalten[c] == QLatin1String("DRUCKDATUM") || kSpalten[c] == QLatin1String("ZIELDATUM"))
                text = v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
            auto* item = new QTableWidgetItem(text);
            if (farbe.isValid())
                item->setBackground(farbe);
            if (kSpalten[c] == QLatin1String("STORNO") && text == QLatin1String("J"))
                item->setBackground(QColor(255, 128, 128));
            grd_Rechnungen->setItem(r, c, item);
        }
    }
    lbl_Anzahl->setText(QStringLiteral("Rechnungen [Anzahl: ") + QString::number(zeilen.size()) + QStringLiteral("]"));
    return int(zeilen.size());
}

void TFRechList::btn_UebernehmenClick()
{
    const int r = grd_Rechnungen->currentRow();
    if (grd_Rechnungen->rowCount() == 0 || r < 0) {
        mv::vcl::messageDlg(QStringLiteral("Übernehmen nicht möglich:\r\nEs sind keine Datensätze ermittelt worden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Auswahl_Nummer = grd_Rechnungen->item(r, 1)->text();
    Auswahl_Name = grd_Rechnungen->item(r, kSpalten.size() - 1)->text();
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFRechList::btn_SchliessenClick()
{
    Auswahl_Nummer.clear();
    setModalResult(mv::vcl::mrCancel);
    close();
}
