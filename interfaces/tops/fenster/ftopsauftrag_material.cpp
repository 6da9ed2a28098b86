// TFTopsAuftrag: the sheet material of the job — the summed demand, the
// reservations, the stock forms and the remnants of sheets.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "articles/daten/datamaterial.h"
#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/fenster/fhtmlviewer.h"
#include "interfaces/tops/fenster/ftopsauftrag.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kMaterialRoutine = QStringLiteral("TFTopsAuftrag.");

bool bestaetigt(const QString& frage)
{
    return messageDlg(frage, MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo) == mv::vcl::mrYes;
}

int aktuelleNummer(mv::db::Query* q)
{
    return q && q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
}

} // namespace

void TFTopsAuftrag::materialknoepfe()
{
    TKnopfzeile* k = Belegaktionen();
    btSummieren = k->Knopf("btSummieren", QStringLiteral("Summierten Bedarf ermitteln"), [this] { btSummierenClick(); });
    btMaterial_reservieren = k->Knopf("btMaterial_reservieren", QStringLiteral("Material reservieren"),
                                      [this] { btMaterial_reservierenClick(); });
    btInsLager = k->Knopf("btInsLager", QStringLiteral("Ins Lager"), [this] { btInsLagerClick(); });
    btReservierungen = k->Knopf("btReservierungen", QStringLiteral("Reservierungen"), [this] { btReservierungenClick(); });
    btLagerbuchungen = k->Knopf("btLagerbuchungen", QStringLiteral("Lagerbuchungen"), [this] { btLagerbuchungenClick(); });
    btMaterialPlus = k->Knopf("btMaterialPlus", QStringLiteral("+ Material"), [this] { btMaterialPlusClick(); });
    btMaterialHinzufuegen =
        k->Knopf("btMaterialHinzufuegen", QStringLiteral("Material hinzufügen"), [this] { MaterialHinzufuegen(); });
    btMaterialLoeschen = k->Knopf("btMaterialLoeschen", QStringLiteral("Material löschen"), [this] { MaterialLoeschen(); });
    btRest_erzeugen =
        k->Knopf("btRest_erzeugen", QStringLiteral("Verbleibenden Rest erzeugen"), [this] { btRest_erzeugenClick(); });
    for (const TDetail& d : Details())
        if (d.Name == QLatin1String("Tafelbedarf summiert"))
            connect(new QShortcut(QKeySequence(Qt::Key_F8), d.Grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
                    &QShortcut::activated, this, [this] { SummeMaterialWaehlen(); });
}

void TFTopsAuftrag::summenRechnen(mv::db::Query* Summe, mv::comp::TwowDBGrid* Raster)
{
    Summe->addCalculatedField(QStringLiteral("LAGERBESTAND"), mv::db::FieldType::Float);
    Summe->addCalculatedField(QStringLiteral("RESERVIERUNGSMENGE"), mv::db::FieldType::Float);
    Summe->onCalcFields = [this](mv::db::DataSet& d) {
        const int material = d.fieldByName(QStringLiteral("MATERIALNR")).asInteger();
        if (material <= 0)
            return;
        const TErgebnis<double> bestand = dienst()->_Lagerbestand(material);
        const TErgebnis<double> reserviert =
            dienst()->_TopsAuftrag_Material_Reservierungsmenge(material, d.fieldByName(QStringLiteral("TOPS_AUFTRAGNR")).asInteger());
        d.fieldByName(QStringLiteral("LAGERBESTAND")).setAsFloat(bestand ? bestand.wert() : 0.0);
        d.fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).setAsFloat(reserviert ? reserviert.wert() : 0.0);
    };
    for (const auto& [feld, titel] : {std::pair{"LAGERBESTAND", "Lagerbestand"}, std::pair{"RESERVIERUNGSMENGE", "Reserviert"}}) {
        mv::comp::TwowDBGridColumn* c = Raster->Columns().Add();
        c->SetName(QLatin1String(feld));
        c->SetFieldName(QLatin1String(feld));
        c->SetTitle(QLatin1String(titel));
    }
}

mv::db::Query* TFTopsAuftrag::detail(const QString& Name) const
{
    for (const TDetail& d : Details())
        if (d.Name == Name)
            return d.Query;
    return nullptr;
}

void TFTopsAuftrag::btn_HtmlClick()
{
    const int nr = Neuer_Satz() ? 0 : TopsAuftragNr();
    if (nr <= 0) {
        messageDlg(QStringLiteral("Bitte wählen Sie einen Tops-Auftrag aus."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    const TErgebnis<QString> datei = dienst()->_Html_Datei(nr);
    if (!datei) {
        messageDlg(QStringLiteral("Fehler beim Öffnen der HTML-Datei."), MsgType::Error, mv::vcl::mbAbort);
        return;
    }
    auto* viewer = mv::vcl::createForm<TfHTML_Viewer>(nullptr);
    viewer->Navigieren(datei.wert());
    viewer->show();
}

void TFTopsAuftrag::btSummierenClick()
{
    const int nr = TopsAuftragNr();
    if (nr <= 0 || Neuer_Satz() || (Geaendert() && !Speichern()))
        return;
    mv::db::Query* summe = detail(QStringLiteral("Tafelbedarf summiert"));
    if (summe && summe->active() && !summe->isEmpty()
        && messageDlg(QStringLiteral("Im summierten Bedarf sind möglichweise\nmanuell hinzugefügte Materialien enthalten.\n"
                                     "Diese werden gelöscht,wenn der\nsummierte Bedarf neu ermittelt wird."),
                      MsgType::Warning, mv::vcl::mbOK | mv::vcl::mbCancel)
               != mv::vcl::mrOk)
        return;
    _Ergebnis_Zeigen(dienst()->_Tafelbedarf_Summieren(nr), kMaterialRoutine + QStringLiteral("_Tafelbedarf_Summieren"));
    Laden(QString::number(nr));
}

void TFTopsAuftrag::btMaterial_reservierenClick()
{
    const int nr = TopsAuftragNr();
    mv::db::Query* summe = detail(QStringLiteral("Tafelbedarf summiert"));
    if (nr <= 0 || !summe || !summe->active() || summe->isEmpty())
        return;
    if (messageDlg(QStringLiteral("Die hier aufgeführten, nicht reservierten Materialien\nwerden für diesen Topsauftrag "
                                  "reserviert.\n\nHinweis: Bestehende Reservierungen werden hierbei\nzur vollen "
                                  "Bedarfsmenge ergänzt."),
                   MsgType::Confirmation, mv::vcl::mbOK | mv::vcl::mbCancel)
        != mv::vcl::mrOk)
        return;
    if (Geaendert() && !Speichern())
        return;
    const TErgebnis<bool> r = dienst()->_Material_Reservieren(nr);
    Laden(QString::number(nr));
    if (_Ergebnis_Zeigen(r, kMaterialRoutine + QStringLiteral("btMaterial_reservierenClick")) && r.wert())
        messageDlg(QStringLiteral("Der Lagerbestand reicht nicht aus.\nBitte prüfen Sie die Bestände."), MsgType::Warning,
                   mv::vcl::mbOK);
}

void TFTopsAuftrag::btInsLagerClick()
{
    mv::db::Query* summe = detail(QStringLiteral("Tafelbedarf summiert"));
    if (!aktuelleNummer(summe))
        return;
    _Lager_Oeffnen(summe->fieldByName(QStringLiteral("MATERIALNR")).asString(), QStringLiteral("M"));
}

void TFTopsAuftrag::btReservierungenClick()
{
    if (TopsAuftragNr() > 0)
        _Reservierungen_Oeffnen(QStringLiteral("Auftrag"), 0, 0, QString(), TopsAuftragNr(), 0);
}

void TFTopsAuftrag::btLagerbuchungenClick()
{
    if (TopsAuftragNr() > 0)
        _Lageruebersicht_Oeffnen(QStringLiteral("A"), TopsAuftragNr(), 0);
}

void TFTopsAuftrag::btMaterialPlusClick()
{
    const int nr = Neuer_Satz() ? 0 : TopsAuftragNr();
    if (nr <= 0) {
        _Ergebnis_Zeigen(dienst()->_Summe_Material_Hinzufuegen(0, 0));
        return;
    }
    int material = 0;
    QString name, werkstoff;
    double x = 0, y = 0, z = 0;
    if (!_Materialliste_Auswahl_Filter(m_materialIdent, 0, 0, false, false, material, 0, name, werkstoff, x, y, z)
        || material <= 0)
        return;
    _Ergebnis_Zeigen(dienst()->_Summe_Material_Hinzufuegen(nr, material), kMaterialRoutine + QStringLiteral("btMaterialPlusClick"));
    Laden(QString::number(nr));
}

void TFTopsAuftrag::MaterialHinzufuegen()
{
    const int nr = Neuer_Satz() ? 0 : TopsAuftragNr();
    _Ergebnis_Zeigen(dienst()->_Summe_Material_Hinzufuegen(nr, 0), kMaterialRoutine + QStringLiteral("MaterialHinzufuegen"));
    if (nr > 0)
        Laden(QString::number(nr));
}

void TFTopsAuftrag::MaterialLoeschen()
{
    const int nummer = aktuelleNummer(detail(QStringLiteral("Tafelbedarf summiert")));
    if (nummer <= 0 || !bestaetigt(QStringLiteral("Soll das Material gelöscht werden?")))
        return;
    _Ergebnis_Zeigen(dienst()->_Summe_Loeschen(nummer), kMaterialRoutine + QStringLiteral("MaterialLoeschen"));
    Laden(QString::number(TopsAuftragNr()));
}

void TFTopsAuftrag::SummeMaterialWaehlen()
{
    mv::db::Query* summe = detail(QStringLiteral("Tafelbedarf summiert"));
    const int nummer = aktuelleNummer(summe);
    if (nummer <= 0)
        return;
    const bool hatMaterial = summe->fieldByName(QStringLiteral("MATERIALNR")).asInteger() > 0;
    int material = 0;
    QString name, werkstoff;
    double x = 0, y = 0, z = 0;
    if (!_Materialliste_Auswahl_Format(material, 0, name, werkstoff, x, y, z) || material <= 0)
        return;
    if (hatMaterial
        && messageDlg(QStringLiteral("Soll das bestehende Material durch \ndas gewählte Material ersetzt werden?"),
                      MsgType::Warning, mv::vcl::mbYes | mv::vcl::mbNo)
               != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dienst()->_Summe_Material_Setzen(nummer, material), kMaterialRoutine + QStringLiteral("SummeMaterialWaehlen"));
    Laden(QString::number(TopsAuftragNr()));
}

void TFTopsAuftrag::btRest_erzeugenClick()
{
    mv::db::Query* tafeln = detail(QStringLiteral("Tafelbedarf"));
    const int matpos = aktuelleNummer(tafeln);
    if (matpos <= 0) {
        messageDlg(QStringLiteral("Rest erzeugen nicht möglich:\nEs ist kein Tafelbedarf vorhanden."), MsgType::Warning,
                   mv::vcl::mbOK);
        return;
    }
    const int quelle = tafeln->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
    if (!bestaetigt(QStringLiteral("Soll für Tafel ") + tafeln->fieldByName(QStringLiteral("TRUMPF_HAUPTPROGRAMM")).asString() +
            QStringLiteral(" ein Rest erzeugt werden?")))
        return;
    const TErgebnis<int> vorschlag = dienst()->_Rest_Nummer_Vorschlagen();
    if (!_Ergebnis_Zeigen(vorschlag, kMaterialRoutine + QStringLiteral("btRest_erzeugenClick")))
        return;
    tops::TTopsRest rest;
    {
        // the articles area's remnant dialog, opened by name
        const QString klasse = QStringLiteral("TFMaterialRest");
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        QPointer<mv::vcl::Form> d = Formularregister().erzeugen(klasse, nullptr);
        if (!d)
            return;
        TMaterialRest vorgabe;
        vorgabe.NeueMaterialNr = vorschlag.wert();
        vorgabe.Bezeichnung = QStringLiteral("Rest");
        vorgabe.YPflicht = true;
        vorgabe.AuftragNr = TopsAuftragNr();
        vorgabe.Menge = 1;
        vorgabe.AuftragsArt = QStringLiteral("T");
        d->setProperty("Rest", QVariant::fromValue(vorgabe));
        // "Speichern" closes it with OK, the remnant's values (its number
        // among them) in its property "Rest"
        const bool abbruch = d->showModal() != mv::vcl::mrOk;
        if (!abbruch && d) {
            const auto werte = d->property("Rest").value<TMaterialRest>();
            rest.RestNr = werte.NeueMaterialNr;
            rest.Bezeichnung = werte.Bezeichnung;
            rest.X = werte.X;
            rest.Y = werte.Y;
            rest.Menge = werte.Menge;
            rest.LagerortNr = werte.LagerortNr;
            rest.AuftragsArt = werte.AuftragsArt;
            rest.AuftragNr = werte.AuftragNr;
            rest.AufPos = werte.AufPos;
        }
        delete d.data();
        if (abbruch || rest.RestNr <= 0)
            return;
    }
    const TErgebnis<> r = dienst()->_Rest_Erzeugen(matpos, rest);
    Laden(QString::number(TopsAuftragNr()));
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        messageDlg(r.Meldung(), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!r) {
        messageDlg(QStringLiteral("Fehler beim Erzeugen des Restes.\n") + r.Detail(), MsgType::Error, mv::vcl::mbOK);
        return;
    }
    if (rest.Menge != 0 && bestaetigt(QStringLiteral("Soll der Rest jetzt ins Lager gebucht werden ?"))) {
        const QString routine = kMaterialRoutine + QStringLiteral("btRest_erzeugenClick");
        _Ergebnis_Zeigen(
            _Mit_Rueckfrage([&](bool ja) { return dienst()->_Rest_Einbuchen(quelle, rest, ja); }, routine), routine);
    }
}
