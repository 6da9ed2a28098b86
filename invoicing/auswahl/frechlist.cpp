// The invoice picker: filters, the list and the hand-over of the pick.
#include "invoicing/auswahl/frechlist.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "invoicing/daten/rechnungsliste.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// row colours by kind (proforma, correction, template) and of a cancelled invoice
constexpr mv::comp::TColor kProforma = 0xDADADA;
constexpr mv::comp::TColor kKorrektur = mv::comp::clYellow;
constexpr mv::comp::TColor kVorlage = 0xD1B499;
constexpr mv::comp::TColor kStorniert = 0x8080FF;

} // namespace

TFRechList::TFRechList(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFRechList"), QStringLiteral("Rechnungsliste"),
        QStringLiteral(
            "Bereitstellung von Rechnungen zur Übernahme und weiteren Verarbeitung. Geben Sie im linken Fensterbereich "
            "die gewünschten Filterkriterien ein. Nach Auswahl der Rechnung bestätigen Sie Ihre Auswahl mit der "
            "Schaltfläche \"Übernehmen\". Eine Übernahme einer Rechnung ist ebenfalls möglich, indem Sie auf die "
            "gewünschte Listeneintragung doppelt klicken. Stornierte Rechnungen werden standardmäßig nicht angezeigt."));
    zDesignCategoryName = QStringLiteral("STANDARD");
    Schluessel_Setzen(QStringLiteral("RECHKOPF"), QStringLiteral("RECHNR"));
    Auswahl_Einrichten(false, QStringLiteral("RECHGUTKZ"),
                       QStringLiteral("Übernehmen nicht möglich:\r\nEs sind keine Datensätze ermittelt worden."),
                       "btn_Uebernehmen", "btn_Schliessen");
    grd_Liste->setObjectName(QStringLiteral("grd_Rechnungen"));
    grd_Liste->MultiSelect = false;
    for (QAction* a : {Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    auto* filterfelder = new QWidget(pnl_Filter);
    auto* filter = new QGridLayout(filterfelder);
    filter->setContentsMargins(0, 0, 0, 0);
    const auto ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edt_RechnungNr = benannt(new QLineEdit(filterfelder), "edt_RechnungNr");
    edt_RechnungNr->setValidator(ziffern);
    tKundenNr = benannt(new QLineEdit(filterfelder), "tKundenNr");
    tKundenNr->setValidator(ziffern);
    cbRechart = benannt(new QComboBox(filterfelder), "cbRechart");
    cbRechart->addItems({QStringLiteral("Alle Rechnungsarten"), QStringLiteral("Rechnungen und Proforma-Rechnungen"),
                         QStringLiteral("Nur normale Rechnungen"), QStringLiteral("Nur Proforma-Rechnungen"),
                         QStringLiteral("Nur Korrekturrechnungen"), QStringLiteral("Nur Interne Rechnungen"),
                         QStringLiteral("Nur Vorlagenrechnungen")});
    RGoffen = benannt(new QComboBox(filterfelder), "RGoffen");
    RGoffen->addItems({QStringLiteral("Offen"), QStringLiteral("Bezahlt"), QStringLiteral("Egal")});
    RGoffen->setCurrentIndex(2);
    tVonRechdatum = benannt(new QDateEdit(QDate::currentDate().addDays(-61), filterfelder), "tVonRechdatum");
    tVonRechdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chbx_OhneDatum = benannt(new QCheckBox(QStringLiteral("ohne Datum"), filterfelder), "chbx_OhneDatum");
    edt_BestellNr = benannt(new QLineEdit(filterfelder), "edt_BestellNr");
    edt_BestellNr->setToolTip(QStringLiteral("Ähnlichkeitssuche nach Bestellnummer"));
    edt_ArtikelNr = benannt(new QLineEdit(filterfelder), "edt_ArtikelNr");
    edt_ArtikelNr->setToolTip(QStringLiteral("Exakte Suche nach Artikelnummer"));
    chbx_MitStornoRechnungen = benannt(
        new QCheckBox(QStringLiteral("Stornierte Rechnungen anzeigen"), filterfelder), "chbx_MitStornoRechnungen");
    int r = 0;
    const auto zeile = [&](const QString& titel, QWidget* w, QWidget* w2 = nullptr) {
        filter->addWidget(new QLabel(titel, filterfelder), r, 0);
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
    Filterleiste()->addWidget(filterfelder);
    Filterleiste()->addWidget(btn_Aktualisieren, 0, Qt::AlignBottom);
    Filterleiste()->addStretch(1);
    for (QLineEdit* e : {edt_RechnungNr, tKundenNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Rechnungen_Ermitteln(); });

    Zeilen_Aus([this] { return zeilen(); });
    Spalte(QStringLiteral("BERART"), QStringLiteral("Art"));
    Spalte(QStringLiteral("RECHNR"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Name"));
    Spalte(QStringLiteral("BESTELLNR"), QStringLiteral("Bestellnummer"));
    for (auto [feld, titel] : {std::pair<const char*, const char*>{"GESAMT", "Gesamtwert"},
                               {"NETTOSUMME", "Nettosumme"}}) {
        Spalte(QLatin1String(feld), QString::fromUtf8(titel))->SetFormatString(QStringLiteral("#,##0.00"));
    }
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Druckdatum"))->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("ZIELDATUM"), QStringLiteral("Zieldatum"))->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("ZAHLUNG"), QStringLiteral("Zahlung"))->SetFormatString(QStringLiteral("#,##0.00"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("erledigt"));
    Spalte(QStringLiteral("STORNO"), QStringLiteral("storniert"));
    // the kind letter is handed back, not shown
    Spalte(QStringLiteral("RECHGUTKZ"), QStringLiteral("R/G"))->SetVisible(false);
    Anzahl_Anzeigen(QStringLiteral("Rechnungen [Anzahl: %1]"));
    lbl_Anzahl->setObjectName(QStringLiteral("lbl_Anzahl"));
    lbl_Anzahl->setText(QStringLiteral("Rechnungen"));
    // what another window or service saved shows without a new search
    Beobachten<aenderung::Rechnung>();
}

TFRechList::~TFRechList() = default;

void TFRechList::doShow()
{
    if (OhneStorno) {
        chbx_MitStornoRechnungen->setChecked(false);
        chbx_MitStornoRechnungen->hide();
    }
    if (OhneVorlagen && cbRechart->count() == 7)
        cbRechart->removeItem(6);
    // the picker reads its rows as it is shown
    TFListenfenster::doShow();
    if (Daten()->active() && Daten()->recordCount() == 1)
        grd_Rechnungen->setFocus();
    else
        edt_RechnungNr->setFocus();
}

int TFRechList::_Rechnungen_Ermitteln()
{
    m_fehler = false;
    Aktualisieren();
    if (m_fehler)
        return -1;
    const int n = grd_Rechnungen->DataLink().RecordCount();
    if (n > 0)
        Daten()->first();
    if (n == 1)
        grd_Rechnungen->setFocus();
    return n;
}

std::optional<QList<QVariantMap>> TFRechList::zeilen()
{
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
    try {
        QList<QVariantMap> zeilen = ::_Rechnungen_Ermitteln(f);
        for (QVariantMap& z : zeilen)
            for (const char* feld : {"DRUCKDATUM", "ZIELDATUM"}) {
                const QVariant v = z.value(QLatin1String(feld));
                if (!v.isNull())
                    z.insert(QLatin1String(feld), v.toDateTime().date());
            }
        return zeilen;
    } catch (const std::exception& e) {
        m_fehler = true;
        lbl_Anzahl->setText(QStringLiteral("Rechnungen"));
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("_Rechnungen_Ermitteln();"),
                                        QStringLiteral("Fehler beim Ermitteln der Rechnungen/Korrekturrechnungen.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        return std::nullopt;
    }
}

void TFRechList::Geladen()
{
    auto& link = grd_Rechnungen->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        const QString art = link.GetAsStringByRecNo(i, QStringLiteral("RECHGUTKZ"));
        if (art == QLatin1String("P"))
            link.SetRowColorsByRecNo(i, kProforma, mv::comp::clBlack, 0);
        else if (art == QLatin1String("G"))
            link.SetRowColorsByRecNo(i, kKorrektur, mv::comp::clBlack, 0);
        else if (art == QLatin1String("V"))
            link.SetRowColorsByRecNo(i, kVorlage, mv::comp::clBlack, 0);
        if (link.GetAsStringByRecNo(i, QStringLiteral("STORNO")) == QLatin1String("J"))
            link.SetCellColorsByRecNo(i, QStringLiteral("STORNO"), kStorniert, mv::comp::clBlack, 0);
    }
}
