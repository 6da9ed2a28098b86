#include "interfaces/tops/fenster/ftopsexport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include "components/geoviewer/wowgeofileviewer.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "platform/db/datasource.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

TFTops_Export::TFTops_Export(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFTops_Export"), QStringLiteral("Tops-Export"),
                     QStringLiteral("Wählen Sie hier Teile zum Exportieren in einen neuen Tops-Auftrag aus. Sie haben "
                                    "hier die Möglichkeit, beim Schließen des Fensters die aktuelle Liste zu erhalten "
                                    "(Schalter \"Liste erhalten und schließen\") oder zu verwerfen (Schalter \"Liste "
                                    "löschen und schließen\")."));
    // shown modally over the production list
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1000, 650);
    Abfrage_Setzen(QStringLiteral("select te.* from TOPS_EXPORT te"));
    Schluessel_Setzen(QStringLiteral("TOPS_EXPORT"), QStringLiteral("NUMMER"));
    Sortierung(QStringLiteral("Liste"), QStringLiteral("te.NUMMER"));
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, const char*>>{
             {"KOSTENSTELLE", "Kostenstelle"}, {"ENDETERMIN", "Endtermin"}, {"AUFTRAGNR", "Auftrag"}, {"POS", "Pos."},
             {"NAME", "Kunde"}, {"TEILENR", "Teilenummer"}, {"ARTIKELBEZ", "Bezeichnung"}, {"MENGE", "Menge"},
             {"PROGRAMM", "Programm"}, {"TEILEMASS", "Teilemaß"}, {"MATERIALNR", "Material"},
             {"MATBEZEICH", "Materialbezeichnung"}, {"TRUMPF_MATERIALIDENTNR", "Trumpf-Mat.-ID"},
             {"GRUPPENBEZEICHNUNG", "Materialgruppe"}, {"BENUTZER", "Anwender"}})
        Spalte(QLatin1String(feld), QString::fromUtf8(titel));
    Aktion_Anbieten(Action_Loeschen, false);
    grd_Liste->MultiSelect = true;
    grd_Liste->ColumnSelector.SetEnabled(true);
    grd_Liste->ColumnSelector.SetTitle(QStringLiteral("Auswahl"));

    auto* unten = new QWidget(this);
    auto* h = new QHBoxLayout(unten);
    auto* links = new QVBoxLayout;
    btn_AllesAuswaehlen = fensterbau::knopf(unten, QStringLiteral("btn_AllesAuswaehlen"),
                                            QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopf(unten, QStringLiteral("btn_AuswahlAufheben"),
                                            QStringLiteral("Auswahl aufheben"));
    cb_GleicheAuftraege = benannt(new QCheckBox(QStringLiteral("gleiche Aufträge markieren."), unten), "cb_GleicheAuftraege");
    cb_DatErzeugen = benannt(new QCheckBox(QStringLiteral(".dat-Datei erzeugen"), unten), "cb_DatErzeugen");
    cb_DatErzeugen->setChecked(true);
    btn_Export = fensterbau::knopf(unten, QStringLiteral("btn_Export"),
                                   QStringLiteral("Neuen Tops-Auftrag mit ausgewählten Teilen erzeugen"));
    btn_ListeErhalten = fensterbau::knopf(unten, QStringLiteral("btn_ListeErhalten"),
                                          QStringLiteral("Liste erhalten und schließen"));
    btn_ListeLoeschen = fensterbau::knopf(unten, QStringLiteral("btn_ListeLoeschen"),
                                          QStringLiteral("Liste löschen und schließen"));
    for (QWidget* w : std::initializer_list<QWidget*>{btn_AllesAuswaehlen, btn_AuswahlAufheben, cb_GleicheAuftraege,
                                                      cb_DatErzeugen, btn_Export, btn_ListeErhalten, btn_ListeLoeschen})
        links->addWidget(w);
    links->addStretch();
    h->addLayout(links);
    GeoViewer = benannt(new mv::comp::TwowGEOFileViewer(unten), "GeoViewer");
    GeoViewer->setMinimumSize(240, 180);
    h->addWidget(GeoViewer, 1);
    Unterbereich_Setzen(unten);
    btn_Schliessen->hide();

    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { grd_Liste->SelectAll(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { grd_Liste->SelectNone(); });
    connect(cb_GleicheAuftraege, &QCheckBox::toggled, this, [this] { grd_Liste->update(); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { _Export_Ausfuehren(); });
    connect(btn_ListeErhalten, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_ListeLoeschen, &QPushButton::clicked, this, [this] { ListeLoeschenUndSchliessen(); });
    connect(GeoViewer, &mv::comp::TwowGEOFileViewer::OnDblClick, this, [this] {
        const TZeile z = Aktuelle_Zeile();
        if (!z.value(QStringLiteral("PROGRAMM")).toString().trimmed().isEmpty())
            _GeoDatei_Anzeigen(z.value(QStringLiteral("PROGRAMM")).toString(), z.value(QStringLiteral("TEILENR")).toString());
    });
    ds_Liste->onDataChange = [this](mv::db::DataSource&, mv::db::Field* Feld) {
        if (!Feld)
            zeileGewechselt();
    };
    grd_Liste->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel, QPen&,
                                         QFont&, bool&) {
        if (!cb_GleicheAuftraege->isChecked())
            return;
        const int i = g.DataLink().DisplayIndex;
        if (g.GetAsStringByIndex(i, QStringLiteral("AUFTRAGNR")).toInt() == m_auftragNr
            && g.GetAsStringByIndex(i, QStringLiteral("POS")).toInt() == m_pos)
            pinsel = QBrush(Qt::yellow);
    };
}

TFTops_Export::~TFTops_Export() = default;

T_dataTopsAuftrag* TFTops_Export::dienst()
{
    return qobject_cast<T_dataTopsAuftrag*>(
        Formularregister().modulErzeugen(QStringLiteral("T_dataTopsAuftrag"), QCoreApplication::instance()));
}

void TFTops_Export::zeileGewechselt()
{
    const TZeile z = Aktuelle_Zeile();
    m_auftragNr = z.value(QStringLiteral("AUFTRAGNR")).toInt();
    m_pos = z.value(QStringLiteral("POS")).toInt();
    GeoViewer->SetFilename(z.value(QStringLiteral("PROGRAMM")).toString());
    if (cb_GleicheAuftraege->isChecked())
        grd_Liste->update();
}

void TFTops_Export::_Export_Ausfuehren()
{
    QList<int> nummern;
    for (const TZeile& z : Markierte_Zeilen())
        nummern << z.value(QStringLiteral("NUMMER")).toInt();
    if (nummern.isEmpty()) {
        messageDlg(QStringLiteral("Es wurden keine Positionen ausgewählt!"), MsgType::Error, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Sollen die ausgewählten Teile in einen Topsauftrag übernommen werden?"),
                   MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    const TErgebnis<tops::TExportErgebnis> r = dienst()->_Export_Ausfuehren(
        nummern, Aktuelle_Zeile().value(QStringLiteral("NUMMER")).toInt(), cb_DatErzeugen->isChecked());
    // a failure leaves the list as it was: the window stays open
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFTops_Export._Export_Ausfuehren")))
        return;
    if (!r.wert().Datei.isEmpty())
        messageDlg(QStringLiteral("Es wurde folgende Übergabedatei erzeugt:  \n") + r.wert().Datei, MsgType::Information,
                   mv::vcl::mbOK);
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("exportiert"), QString::number(r.wert().AuftragNr)));
    messageDlg(QStringLiteral("Es wurde ein neuer Topsauftrag erzeugt.\nTopsauftrag-Nr.:  %1").arg(r.wert().AuftragNr),
               MsgType::Information, mv::vcl::mbOK);
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFTops_Export::ListeLoeschenUndSchliessen()
{
    if (!_Ergebnis_Zeigen(dienst()->_Exportliste_Loeschen(), QStringLiteral("TFTops_Export.ListeLoeschenUndSchliessen")))
        return;
    close();
}
