#include "articles/einkauf/fpreiseeinkauf.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/optionsgruppe.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kText = QStringLiteral("Definieren Sie hier Artikel- bzw Materialpreise, Steuersätze und Konten für den "
                                     "Einkaufsbereich.");

// the grid's columns and the kinds that show them (bits of TEkPreisart)
struct Ekspalte {
    const char* feld;
    const char* titel;
    int arten;
    bool schreibbar;
};
constexpr int P = 1 << int(TEkPreisart::Preise);
constexpr int E = 1 << int(TEkPreisart::Konten);
constexpr int S = 1 << int(TEkPreisart::Steuersaetze);
const Ekspalte kSpalten[] = {
    {"ARTIKELNR", "Nummer *", P | S, true},
    {"GRUPPENNAME", "Gruppe", P | E | S, false},
    {"BEZEICHNUNG", "Materialgruppe", P | E | S, false},
    {"KONTONR", "Konto", E, true},
    {"STEUERNR", "Steuersatz", S, true},
    {"WERT", "Wert", P, true},
    {"LIEFERANTENNR", "Lieferant", P | S, true},
    {"PROZENT", "Rabatt %", P, true},
    {"INFOTEXT", "Info", P, true},
    {"LANDKZ", "Land", S, true},
    {"LANDTYPNR", "Landtyp", E | S, true},
    {"GUELTIGVON", "Gültig von", P | S, true},
    {"GUELTIGBIS", "Gültig bis", P | S, true},
    {"ABMENGE", "ab Menge", P, true},
    {"PREISMENGE", "Preismenge", P, true},
    {"EXCELFORMELNR", "Excel-Formel *", P, true},
};

const char* const kGeschrieben[] = {"ARTIKELNR", "LIEFERANTENNR", "ARTIKELGRUPPENR", "GUELTIGVON", "GUELTIGBIS",
                                    "ABMENGE", "LANDKZ", "LANDTYPNR", "WERT", "PROZENT", "INFOTEXT", "KONTONR", "TYP",
                                    "STEUERNR", "PREISMENGE", "KZ", "BESTELLTEXT", "LIEFERZEIT", "EXCELFORMELNR"};

} // namespace

TFPreiseEinkauf::TFPreiseEinkauf(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFPreiseEinkauf"), kText, kText);
    resize(1100, 700);
    Abfrage_Setzen(T_dataPreiseEinkauf::_Liste_Select(TEkTeileart::Artikel));
    Schluessel_Setzen(QStringLiteral("PREISE_EK"), QStringLiteral("NUMMER"));
    Berichte_Setzen({QStringLiteral("PreiseEinkauf;1")});
    for (const Ekspalte& s : kSpalten)
        TFListenfenster::Spalte(QLatin1String(s.feld), QString::fromUtf8(s.titel));
    fensterbau::schreibSql(qry_Liste, QStringLiteral("PREISE_EK"), kGeschrieben);
    dataPreiseEinkauf = new T_dataPreiseEinkauf(this);

    qry_Lieferanten = benannt(new mv::db::Query(this), "qry_Lieferanten");
    qry_Lieferanten->setTransaction(ta_Liste);
    qry_Lieferanten->setSql(QStringLiteral("select l.LIEFNR, l.SUCHNAME from LIEFERST l order by l.SUCHNAME"));
    qry_Gruppen = benannt(new mv::db::Query(this), "qry_Gruppen");
    qry_Gruppen->setTransaction(ta_Liste);

    aufbauen();
    formelnAufbauen();

    grd_Liste->SetDataCache(false);
    QStringList schreibbar;
    for (const Ekspalte& s : kSpalten)
        if (s.schreibbar)
            schreibbar << QLatin1String(s.feld);
    _Raster_Bearbeitbar(grd_Liste, qry_Liste, schreibbar);
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (spalte == QLatin1String("EXCELFORMELNR")) {
            mv::vcl::guarded([this] { Formel_Anzeigen(); });
            return;
        }
        if (spalte != QLatin1String("ARTIKELNR"))
            return;
        const QString nr = g.GetAsString(spalte).trimmed();
        if (nr.isEmpty())
            return;
        mv::vcl::guarded([&] {
            if (qry_Liste->fieldByName(QStringLiteral("KZ")).asString() == QLatin1String("M"))
                _Material_Oeffnen_Text(nr);
            else
                _Artikel_Oeffnen(nr, -1, -1);
        });
    };
    qry_Liste->beforePost = [this](mv::db::DataSet& ds) {
        if (!_Ergebnis_Zeigen(dataPreiseEinkauf->_Preiszeile_Vorbereiten(ds),
                              QStringLiteral("T_dataPreiseEinkauf._Preiszeile_Vorbereiten()")))
            throw mv::db::Abort();
    };
    qry_Liste->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_Liste);
    };
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, false);
    disconnect(Action_Drucken, nullptr, this, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Liste_Drucken(); }); });
}

TFPreiseEinkauf::~TFPreiseEinkauf() = default;

void TFPreiseEinkauf::aufbauen()
{
    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_EkFilter");
    auto* g = new QGridLayout(filter);
    g->setContentsMargins(0, 0, 0, 0);
    auto* arten = new QHBoxLayout;
    rg_Teileart = mv::comp::optionsGruppe(filter, arten, QStringLiteral("rg_Teileart"),
                                          {QStringLiteral("Artikel"), QStringLiteral("Material")}, 0,
                                          QStringLiteral("rb_Teileart"));
    arten->addSpacing(20);
    rg_Preisart = mv::comp::optionsGruppe(filter, arten, QStringLiteral("rg_Preisart"),
                                          {QStringLiteral("Artikelpreise / %"), QStringLiteral("Konten"),
                                           QStringLiteral("Steuersätze")},
                                          0, QStringLiteral("rb_Preisart"));
    arten->addStretch(1);
    g->addLayout(arten, 0, 0, 1, 6);
    edt_Suchtext = benannt(new QLineEdit(filter), "edt_Suchtext");
    edt_Suchtext->setMaximumWidth(180);
    cb_Gruppe = benannt(new QComboBox(filter), "cb_Gruppe");
    cb_Lieferant = benannt(new QComboBox(filter), "cb_Lieferant");
    auto* lblNummer = benannt(new QLabel(QStringLiteral("Artikelnummer [F8]"), filter), "lbl_Nummer");
    auto* lblGruppe = benannt(new QLabel(QStringLiteral("Warengruppe"), filter), "lbl_Gruppe");
    g->addWidget(lblNummer, 1, 0);
    g->addWidget(edt_Suchtext, 1, 1);
    g->addWidget(lblGruppe, 1, 2);
    g->addWidget(cb_Gruppe, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Lieferant"), filter), 1, 4);
    g->addWidget(cb_Lieferant, 1, 5);
    Filterleiste()->insertWidget(0, filter, 1);

    btn_FormelnBerechnen = mv::vcl::button(this, QStringLiteral("btnExcelRechnen"), QStringLiteral("Formeln berechnen"));
    btn_PreisUebernehmen = mv::vcl::button(this, QStringLiteral("btnPreisUebernehmen"), QStringLiteral("Preis übernehmen"));
    Knopfleiste()->insertWidget(0, btn_FormelnBerechnen);
    Knopfleiste()->insertWidget(1, btn_PreisUebernehmen);

    connect(rg_Teileart, &QButtonGroup::idClicked, this, [this, lblNummer, lblGruppe](int id) {
        mv::vcl::guarded([&] {
            const bool material = id == 1;
            lblNummer->setText(material ? QStringLiteral("Materialnummer [F8]") : QStringLiteral("Artikelnummer [F8]"));
            lblGruppe->setText(material ? QStringLiteral("Materialgruppe") : QStringLiteral("Warengruppe"));
            rg_Preisart->button(0)->setText(material ? QStringLiteral("Materialpreise / %")
                                                     : QStringLiteral("Artikelpreise / %"));
            gruppenLaden();
            Aktualisieren();
        });
    });
    connect(rg_Preisart, &QButtonGroup::idClicked, this, [this](int) { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(edt_Suchtext, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btn_FormelnBerechnen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Formeln_Berechnen(); }); });
    connect(btn_PreisUebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Preis_Uebernehmen(); }); });
}

void TFPreiseEinkauf::FormCreate()
{
    TFListenfenster::FormCreate();
    fensterbau::anbinden({}, {qry_Lieferanten, qry_Gruppen});
    lookupsLaden();
    spaltenDerArt();
}

void TFPreiseEinkauf::lookupsLaden()
{
    try {
        if (!ta_Liste->active())
            ta_Liste->start();
        cb_Lieferant->clear();
        cb_Lieferant->addItem(QString(), 0);
        qry_Lieferanten->close();
        qry_Lieferanten->open();
        for (; !qry_Lieferanten->eof(); qry_Lieferanten->next())
            cb_Lieferant->addItem(qry_Lieferanten->field(1).asString(), qry_Lieferanten->field(0).asInteger());
        qry_Lieferanten->close();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Lieferanten, QStringLiteral("TFPreiseEinkauf.FormCreate()"),
                                              QStringLiteral("Fehler beim Öffnen der Lookup-Datenmengen."), &ex);
    }
    gruppenLaden();
}

void TFPreiseEinkauf::gruppenLaden()
{
    // the groups of the part kind, by name (the number is kept)
    const bool material = rg_Teileart->checkedId() == 1;
    cb_Gruppe->clear();
    cb_Gruppe->addItem(QString(), 0);
    try {
        if (!ta_Liste->active())
            ta_Liste->start();
        qry_Gruppen->close();
        qry_Gruppen->setSql(material
                                ? QStringLiteral("select g.NUMMER, g.BEZEICHNUNG from MATGRUPP g order by g.BEZEICHNUNG")
                                : QStringLiteral("select g.NUMMER, g.GRUPPENNAME from ARTIKELGRUPPEN g order by "
                                                 "g.GRUPPENNAME"));
        qry_Gruppen->open();
        for (; !qry_Gruppen->eof(); qry_Gruppen->next())
            cb_Gruppe->addItem(qry_Gruppen->field(1).asString(), qry_Gruppen->field(0).asInteger());
        qry_Gruppen->close();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Gruppen, QStringLiteral("TFPreiseEinkauf.FormCreate()"),
                                              QStringLiteral("Fehler beim Öffnen der Lookup-Datenmengen."), &ex);
    }
}

TPreiseEkFilter TFPreiseEinkauf::Filter() const
{
    TPreiseEkFilter f;
    f.Teileart = rg_Teileart->checkedId() == 1 ? TEkTeileart::Material : TEkTeileart::Artikel;
    const int art = rg_Preisart->checkedId();
    f.Preisart = art == 1 ? TEkPreisart::Konten : art == 2 ? TEkPreisart::Steuersaetze : TEkPreisart::Preise;
    f.Suchtext = edt_Suchtext->text().trimmed();
    f.LiefNr = cb_Lieferant->currentData().toInt();
    f.GruppeNr = cb_Gruppe->currentData().toInt();
    return f;
}

void TFPreiseEinkauf::Teileart_Setzen(TEkTeileart Art)
{
    if (QAbstractButton* b = rg_Teileart->button(Art == TEkTeileart::Material ? 1 : 0))
        b->click();
}

void TFPreiseEinkauf::Teileart_Sperren(bool Gesperrt)
{
    for (QAbstractButton* b : rg_Teileart->buttons())
        b->setEnabled(!Gesperrt);
}

void TFPreiseEinkauf::Voreinstellen(TEkTeileart Art, const QString& Nummer)
{
    // the kind is chosen through its button (captions and groups follow),
    // which a locked choice would refuse
    edt_Suchtext->setText(Nummer.trimmed());
    Teileart_Sperren(false);
    Teileart_Setzen(Art);
    Teileart_Sperren(true);
}

void TFPreiseEinkauf::Material_Voreinstellen(const QString& MaterialNr)
{
    Voreinstellen(TEkTeileart::Material, MaterialNr);
}

void TFPreiseEinkauf::Artikel_Voreinstellen(const QString& ArtikelNr)
{
    Voreinstellen(TEkTeileart::Artikel, ArtikelNr);
}

void TFPreiseEinkauf::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    const TPreiseEkFilter f = Filter();
    Abfrage_Setzen(T_dataPreiseEinkauf::_Liste_Select(f.Teileart));
    dataPreiseEinkauf->_Liste_Bedingungen(f, Sql, Werte);
    spaltenDerArt();
}

QString TFPreiseEinkauf::Reihenfolge() const
{
    return QStringLiteral("order by pek.ARTIKELNR, pek.NUMMER");
}

void TFPreiseEinkauf::spaltenDerArt()
{
    const TPreiseEkFilter f = Filter();
    const int bit = 1 << int(f.Preisart);
    for (const Ekspalte& s : kSpalten)
        if (mv::comp::TwowDBGridColumn* c = grd_Liste->Columns().ColumnByName(QLatin1String(s.feld))) {
            bool sichtbar = (s.arten & bit) != 0;
            // the group column of the part kind
            if (QLatin1String(s.feld) == QLatin1String("GRUPPENNAME"))
                sichtbar = sichtbar && f.Teileart == TEkTeileart::Artikel;
            if (QLatin1String(s.feld) == QLatin1String("BEZEICHNUNG"))
                sichtbar = sichtbar && f.Teileart == TEkTeileart::Material;
            c->SetVisible(sichtbar);
        }
    btn_FormelnBerechnen->setEnabled(f.Preisart == TEkPreisart::Preise);
    btn_PreisUebernehmen->setEnabled(f.Preisart == TEkPreisart::Preise);
}

bool TFPreiseEinkauf::Preise_Speichern()
{
    if (!qry_Liste->isEditing())
        return true;
    try {
        qry_Liste->post();
        return true;
    } catch (const mv::db::Abort&) {
        // a refused validity keeps the row in edit state
        return false;
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qry_Liste, QStringLiteral("TFPreiseEinkauf._Preise_Speichern()"),
                                                QStringLiteral("Fehler beim Speichern der Einkaufspreise.\r\n"),
                                                QString::fromUtf8(ex.what()), &ex);
        return false;
    }
}

void TFPreiseEinkauf::Satz_Neu()
{
    if (!Preise_Speichern())
        return;
    const TErgebnis<int> nr = dataPreiseEinkauf->_Preis_Neu(Filter());
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataPreiseEinkauf._Preis_Neu()")))
        return;
    Aktualisieren();
    grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(*nr));
    grd_Liste->setFocus();
}

void TFPreiseEinkauf::Formeln_Berechnen()
{
    if (messageDlg(QStringLiteral("Excel-Formeln neu berechnen:\r\nFür alle Preisdefinitionen, die einen "
                                  "Excel-Formel-Eintrag haben,\r\nwird der Preis (Spalte Wert) anhand der hinterlegten "
                                  "Excel-Formel\r\nneu berechnet. Der bisherige Preis wird hierbei überschrieben.\r\n\r\n"
                                  "Möchten Sie den Vorgang fortsetzen?"),
                   MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!Preise_Speichern() || !qry_Liste->active())
        return;
    const QString routine = QStringLiteral("PreiseEinkauf.btnExcelRechnenClick");
    const TErgebnis<TFormelnBerechnet> r = dataPreiseEinkauf->_Formeln_Berechnen(*qry_Liste);
    if (!_Ergebnis_Zeigen(r, routine))
        return;
    for (const TErgebnis<>& meldung : r->Meldungen)
        _Ergebnis_Zeigen(meldung, routine);
}

void TFPreiseEinkauf::Preis_Uebernehmen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    if (!Preise_Speichern())
        return;
    m_gewaehlterPreis = T_dataPreiseEinkauf::_Preis_Je_Einheit(
        qry_Liste->fieldByName(QStringLiteral("WERT")).asDouble(),
        qry_Liste->fieldByName(QStringLiteral("PREISMENGE")).asDouble());
    emit Preis_Gewaehlt(m_gewaehlterPreis);
    close();
}

void TFPreiseEinkauf::Liste_Drucken()
{
    if (!Recht_Pruefen(Action_Drucken) || !Preise_Speichern())
        return;
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList schluessel;
    for (int i = 0; i < grd_Liste->Count(); ++i)
        schluessel << grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).trimmed();
    if (schluessel.isEmpty())
        return;
    Listendienste().Drucken(this, {QStringLiteral("PreiseEinkauf;1")}, schluessel);
}
