// The first article inspection reports of the article form's page
// "Stammdaten": the quality area's module fills the grid with the reports
// of the article; a double click opens a report in the quality area's
// report window. Both are reached by name; while the quality area is not
// there the panel says so.
#include "articles/artikelform/fartikel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

const QString kModul = QStringLiteral("T_dataErstmusterpruefbericht");
const QString kFenster = QStringLiteral("TFErstmusterpruefbericht");

// the setters of the report window in the order they are called, with the
// grid column each takes; flags are true when the column holds "J"
struct Setzer {
    const char* routine;
    const char* spalte;
    bool kennzeichen;
};
const Setzer kSetzer[] = {
    {"SetAnlageDatum", "ANLAGE_DATUM", false},
    {"SetAuftragNr", "AUFTRAGNR", false},
    {"SetAuftragPos", "AUFTRAGPOS", false},
    {"SetBestellNr", "BESTELLNR", false},
    {"SetArtikelNr", "ARTIKELNR", false},
    {"SetArtikelBez", "ARTIKELBEZ", false},
    {"SetLieferscheinNr", "LIEFERSCHEINNR", false},
    {"SetLieferscheinPos", "LIEFERSCHEINPOS", false},
    {"SetLieferscheinDruckdatum", "LIEFERSCHEINDRUCKDATUM", false},
    {"SetKundeNummer", "KUNDE_NUMMER", false},
    {"SetKundeName", "KUNDE_NAME", false},
    {"SetKundeBezeichnung", "KUNDE_BEZEICHNUNG", false},
    {"SetKundeStrasse", "KUNDE_STRASSE", false},
    {"SetKundePlzOrt", "KUNDE_PLZ_ORT", false},
    {"SetArtikelNrFremd", "ARTIKELNR_FREMD", false},
    {"SetErstmusterpruefbericht", "ERSTMUSTERPRUEFBERICHT", true},
    {"SetErstbemusterung", "ERSTBEMUSTERUNG", true},
    {"SetNachbemusterung", "NACHBEMUSTERUNG", true},
    {"SetNeuteil", "NEUTEIL", true},
    {"SetPruefberichtSonstigeMuster", "PRUEFBERICHT_SONSTIGE_MUSTER", true},
    {"SetAnlagenFunktionspruefung", "ANLAGEN_FUNKTIONSPRUEFUNG", true},
    {"SetAnlagenMasspruefung", "ANLAGEN_MASSPRUEFUNG", true},
    {"SetAnlagenSonstiges", "ANLAGEN_SONSTIGES", true},
    {"SetChargenNr", "CHARGENNR", false},
    {"SetMustergewicht", "MUSTERGEWICHT", false},
    {"SetAnzahlMuster", "ANZAHL_MUSTER", false},
    {"SetPruefvorschrift", "PRUEFVORSCHRIFT", false},
    {"SetAenderungsnummer", "AENDERUNGSNUMMER", false},
    {"SetStandDatum", "STAND_DATUM", false},
    {"SetEmpbVersion", "EMPB_VERSION", false},
    {"SetDMSGruppeNr", "DMS_GRUPPE_NR", false},
    {"SetGeloescht", "GELOESCHT", true},
    {"SetBemerkung", "BEMERKUNG", false},
};

} // namespace

void TFArtikel::erstmusterErgaenzen(QBoxLayout* seite)
{
    gb_Erstmuster = benannt(new QGroupBox(QStringLiteral("Erstmusterprüfberichte"), aop_Stammdaten), "gb_Erstmuster");
    auto* l = new QVBoxLayout(gb_Erstmuster);
    chk_GeloeschteEMPB = benannt(new QCheckBox(QStringLiteral("Gelöschte Erstmusterprüfberichte anzeigen"), gb_Erstmuster),
                                 "chk_GeloeschteEMPB");
    l->addWidget(chk_GeloeschteEMPB);
    grd_Erstmuster = benannt(new mv::comp::TwowDBGrid(gb_Erstmuster), "grd_Erstmuster");
    l->addWidget(grd_Erstmuster, 1);
    grd_Erstmuster->setMinimumHeight(110);
    lbl_ErstmusterNichtVerfuegbar = benannt(new QLabel(_Nicht_Enthalten_Text(kModul), gb_Erstmuster),
                                            "lbl_ErstmusterNichtVerfuegbar");
    // shown only when the module is missing (told at the first load); it
    // wraps, so that its text never widens the window
    lbl_ErstmusterNichtVerfuegbar->setWordWrap(true);
    lbl_ErstmusterNichtVerfuegbar->setVisible(false);
    l->addWidget(lbl_ErstmusterNichtVerfuegbar);
    seite->addWidget(gb_Erstmuster, 2);
    connect(chk_GeloeschteEMPB, &QCheckBox::clicked, this,
            [this] { mv::vcl::guarded([this] { _Erstmusterpruefberichte_Laden(); }); });
    grd_Erstmuster->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        mv::vcl::guarded([this] { _Erstmusterpruefbericht_Oeffnen(); });
    };
}

QObject* TFArtikel::Erstmusterdienst()
{
    QObject* m = Formularregister().modul(kModul);
    if (!m && Formularregister().modulVorhanden(kModul))
        m = Formularregister().modulErzeugen(kModul, nullptr);
    return m;
}

void TFArtikel::_Erstmusterpruefberichte_Laden()
{
    QObject* dienst = Erstmusterdienst();
    lbl_ErstmusterNichtVerfuegbar->setVisible(!dienst);
    grd_Erstmuster->Clear();
    const QString nr = Angezeigte_Nummer();
    if (!dienst || nr.trimmed().isEmpty())
        return;
    _Modul_Aufrufen(dienst, "_Get_EMPB_Artikel", Q_ARG(QObject*, grd_Erstmuster), Q_ARG(QString, nr),
                    Q_ARG(bool, chk_GeloeschteEMPB->isChecked()));
}

void TFArtikel::_Erstmusterpruefbericht_Oeffnen()
{
    if (grd_Erstmuster->Count() == 0)
        return;
    if (!Formularregister().vorhanden(kFenster)) {
        _Nicht_Enthalten_Melden(kFenster);
        return;
    }
    // the report's number is the window's key
    const QString nummer = grd_Erstmuster->DataLink().ColumnIndexOfName(QStringLiteral("NUMMER")) >= 0
                               ? grd_Erstmuster->GetAsString(QStringLiteral("NUMMER"))
                               : QString();
    mv::vcl::Form* f = Formularregister().erzeugen(kFenster, this, TFormularSchluessel(nummer));
    if (!f)
        return;
    for (const Setzer& s : kSetzer) {
        // a column the grid does not hold gives an empty value
        const QString spalte = QLatin1String(s.spalte);
        const QString wert = grd_Erstmuster->DataLink().ColumnIndexOfName(spalte) >= 0
                                 ? grd_Erstmuster->GetAsString(spalte)
                                 : QString();
        if (s.kennzeichen)
            _Modul_Aufrufen(f, s.routine, Q_ARG(bool, wert.trimmed() == QLatin1String("J")));
        else
            _Modul_Aufrufen(f, s.routine, Q_ARG(QString, wert));
    }
    f->show();
}
