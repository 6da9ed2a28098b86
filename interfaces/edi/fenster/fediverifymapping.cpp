// The verify rules and field mappings of one partner's message type.
#include "interfaces/edi/fenster/fediverifymapping.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "components/grid/dbgrid.h"
#include "components/json/wowjson.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "interfaces/edi/fenster/fedimappingeditor.h"
#include "interfaces/edi/fenster/fediprotokoll.h"
#include "interfaces/edi/fenster/fediviewer.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kVerifyRoutine = QStringLiteral("TFEDI_Verify_Mapping");
const QString kLadenHinweis = QStringLiteral("... EDI-Vorgang laden (hier klicken) ...");

QLabel* wertFeld(QWidget* eltern, const char* name)
{
    auto* l = benannt(new QLabel(eltern), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton* pfeil(QWidget* eltern, const char* name, const QString& text, const QString& hinweis)
{
    auto* b = fensterbau::knopf(eltern, name, text, hinweis);
    b->setFixedWidth(32);
    return b;
}

QPushButton* ladenHinweis(QWidget* eltern, const char* name)
{
    auto* b = fensterbau::knopf(eltern, name, kLadenHinweis);
    b->setFlat(true);
    return b;
}

} // namespace

TFEDI_Verify_Mapping::TFEDI_Verify_Mapping(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_Verify_Mapping"));
    setClassName(QStringLiteral("TFEDI_Verify_Mapping"));
    setCaption(QStringLiteral("EDI - Verify & Mapping"));
    resize(1100, 720);
    m_json = new mv::comp::TwowJSON(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(
        this, QStringLiteral("EDI - Verify & Mapping"),
        QStringLiteral("Im Bereich Verify bestimmen Sie, anhand welcher EDI-Daten der Partner und der Vorgang erkannt "
                       "werden. Im Bereich Mapping bestimmen Sie, welche EDI-Daten in Moltrevo übernommen werden sollen."),
        60));

    // partner and example transfer
    auto* info = benannt(new QGroupBox(QStringLiteral("EDI: Partner & -Vorgang"), this), "gb_Info");
    auto* ih = new QHBoxLayout(info);
    auto* vorgang = benannt(new QGroupBox(QStringLiteral("EDI-Vorgang"), info), "gb_EDI_Vorgang");
    auto* vf = new QFormLayout(vorgang);
    lbl_Vorgang_Nummer = wertFeld(vorgang, "lbl_Vorgang_Nummer");
    lbl_Datum_Eingang = wertFeld(vorgang, "lbl_Datum_Eingang");
    lbl_Typ = wertFeld(vorgang, "lbl_Typ");
    lbl_Status = wertFeld(vorgang, "lbl_Status");
    vf->addRow(QStringLiteral("Nummer"), lbl_Vorgang_Nummer);
    vf->addRow(QStringLiteral("Datum Eingang"), lbl_Datum_Eingang);
    vf->addRow(QStringLiteral("Typ"), lbl_Typ);
    vf->addRow(QStringLiteral("Status"), lbl_Status);
    auto* vk = new QHBoxLayout;
    btn_EDI_Daten_Anzeigen = fensterbau::knopfInZeile(vorgang, vk, "btn_EDI_Daten_Anzeigen",
                                                      QStringLiteral("EDI-Daten anzeigen"));
    btn_Oeffnen = fensterbau::knopfInZeile(vorgang, vk, "btn_Oeffnen", QStringLiteral("Öffnen"));
    vf->addRow(vk);
    auto* partner = benannt(new QGroupBox(QStringLiteral("EDI-Partner"), info), "gb_EDI_Partner");
    auto* pf = new QFormLayout(partner);
    lbl_Kennzeichen = wertFeld(partner, "lbl_Kennzeichen");
    lbl_Partner_Nummer = wertFeld(partner, "lbl_Partner_Nummer");
    lbl_Suchname = wertFeld(partner, "lbl_Suchname");
    lbl_Vorgang = wertFeld(partner, "lbl_Vorgang");
    lbl_Vorgang_Typ_Nr = wertFeld(partner, "lbl_Vorgang_Typ_Nr");
    pf->addRow(QStringLiteral("Kennzeichen"), lbl_Kennzeichen);
    pf->addRow(QStringLiteral("Partner-Nummer"), lbl_Partner_Nummer);
    pf->addRow(QStringLiteral("Suchname"), lbl_Suchname);
    pf->addRow(QStringLiteral("Vorgang"), lbl_Vorgang);
    pf->addRow(QStringLiteral("Vorgang-Typ-Nr."), lbl_Vorgang_Typ_Nr);
    ih->addWidget(vorgang, 1);
    ih->addWidget(partner, 1);
    v->addWidget(info);

    // the two pages: rules or mappings beside the example's JSON tree
    PC_Main = benannt(new QTabWidget(this), "PC_Main");
    const auto seite = [this](const char* name, const QString& titel, QTreeWidget*& liste, const char* listenName,
                              const QString& listenTitel, const QStringList& spalten, mv::comp::TwowDBGrid*& json,
                              const char* jsonName, QPushButton*& rein, const char* reinName, const QString& reinHinweis,
                              QPushButton*& raus, const char* rausName, const QString& rausHinweis,
                              QPushButton*& hinweis, const char* hinweisName) {
        auto* s = benannt(new QWidget(PC_Main), name);
        auto* h = new QHBoxLayout(s);
        auto* links = benannt(new QGroupBox(listenTitel, s), (QByteArray("gb_") + listenName).constData());
        auto* lv = new QVBoxLayout(links);
        liste = benannt(new QTreeWidget(links), listenName);
        liste->setRootIsDecorated(false);
        liste->setHeaderLabels(spalten);
        lv->addWidget(liste);
        auto* mitte = new QVBoxLayout;
        mitte->addStretch();
        rein = pfeil(s, reinName, QStringLiteral("<"), reinHinweis);
        raus = pfeil(s, rausName, QStringLiteral(">"), rausHinweis);
        mitte->addWidget(rein);
        mitte->addWidget(raus);
        mitte->addStretch();
        auto* rechts = benannt(new QGroupBox(QStringLiteral("EDI-Daten"), s), (QByteArray("gb_") + jsonName).constData());
        auto* rv = new QVBoxLayout(rechts);
        hinweis = ladenHinweis(rechts, hinweisName);
        json = benannt(new mv::comp::TwowDBGrid(rechts), jsonName);
        rv->addWidget(hinweis);
        rv->addWidget(json, 1);
        h->addWidget(links, 1);
        h->addLayout(mitte);
        h->addWidget(rechts, 1);
        PC_Main->addTab(s, titel);
        return s;
    };
    seite("TS_Verify", QStringLiteral("Verify"), grd_Verify, "grd_Verify", QStringLiteral("EDI-Verifying"),
          {QStringLiteral("Nummer"), QStringLiteral("JSON-Pfad"), QStringLiteral("Wert")}, grd_JSON_Verify,
          "grd_JSON_Verify", btn_Verify_Add, "btn_Verify_Add", QStringLiteral("In das Verifying übernehmen"),
          btn_Verify_Delete, "btn_Verify_Delete", QStringLiteral("Aus dem Verifying entnehmen"), lbl_Laden_Verify,
          "lbl_Laden_Verify");
    QWidget* mapping = seite(
        "TS_Mapping", QStringLiteral("Mapping"), grd_Mapping, "grd_Mapping", QStringLiteral("EDI-Mapping"),
        {QStringLiteral("Feld"), QStringLiteral("Feld-Typ"), QStringLiteral("Info"), QStringLiteral("Mapping-Typ"),
         QStringLiteral("Mapping"), QStringLiteral("Musterdaten"), QStringLiteral("Modyfier")},
        grd_JSON_Mapping, "grd_JSON_Mapping", btn_Mapping_Add, "btn_Mapping_Add",
        QStringLiteral("In das Mapping übernehmen"), btn_Mapping_Delete, "btn_Mapping_Delete",
        QStringLiteral("Aus dem Mapping entnehmen"), lbl_Laden_Mapping, "lbl_Laden_Mapping");
    btn_Mapping_Speichern = fensterbau::knopf(mapping, "btn_Mapping_Speichern", QStringLiteral("Speichern"));
    btn_Mapping_Speichern->setToolTip(QStringLiteral("Geändertes Mapping speichern"));
    qobject_cast<QBoxLayout*>(mapping->layout()->itemAt(1)->layout())->addWidget(btn_Mapping_Speichern);
    v->addWidget(PC_Main, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn_Schliessen = fensterbau::knopfInZeile(this, unten, "btn_Schliessen", QStringLiteral("Schließen"));
    v->addLayout(unten);
    setCancelButton(btn_Schliessen);

    const auto knopf = [this](QPushButton* b, void (TFEDI_Verify_Mapping::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    knopf(btn_Oeffnen, &TFEDI_Verify_Mapping::_Transfer_Waehlen);
    knopf(lbl_Laden_Verify, &TFEDI_Verify_Mapping::_Transfer_Waehlen);
    knopf(lbl_Laden_Mapping, &TFEDI_Verify_Mapping::_Transfer_Waehlen);
    knopf(btn_Verify_Add, &TFEDI_Verify_Mapping::_Verify_Daten_Add);
    knopf(btn_Verify_Delete, &TFEDI_Verify_Mapping::_Verify_Daten_Delete);
    knopf(btn_Mapping_Add, &TFEDI_Verify_Mapping::_Mapping_Bearbeiten);
    knopf(btn_Mapping_Delete, &TFEDI_Verify_Mapping::_Mapping_Entfernen);
    connect(btn_Mapping_Speichern, &QPushButton::clicked, this, [this] {
        if (_Mapping_Speichern())
            _Lade_Mapping_Tbl();
    });
    grd_JSON_Mapping->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Mapping_Bearbeiten(); });
    };
    connect(btn_EDI_Daten_Anzeigen, &QPushButton::clicked, this,
            [this] { TFEDI_Viewer::_Zeigen(m_edi, m_xml, m_jsonText, m_log, 3); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // edits not saved yet: asked on closing
    onCloseQuery = [this](mv::vcl::Form&, bool&) {
        if (m_geaendert
            && messageDlg(QStringLiteral("Das Mapping wurde geändert. Möchten Sie das geänderte Mapping speichern?"),
                          MsgType::Confirmation, mv::vcl::mbYesNo)
                   == mv::vcl::mrYes)
            _Mapping_Speichern();
    };
}

TFEDI_Verify_Mapping::~TFEDI_Verify_Mapping() = default;

void TFEDI_Verify_Mapping::_Partner_Setzen(int PartnerNummer, const QString& Kennzeichen, const QString& Suchname,
                                           const QString& TypText, int TypNr, int VerifyNummer)
{
    lbl_Kennzeichen->setText(Kennzeichen);
    lbl_Partner_Nummer->setText(QString::number(PartnerNummer));
    lbl_Suchname->setText(Suchname);
    lbl_Vorgang->setText(TypText);
    lbl_Vorgang_Typ_Nr->setText(QString::number(TypNr));
    m_typNr = TypNr;
    m_verifyNummer = VerifyNummer;
}

void TFEDI_Verify_Mapping::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    _Erstelle_Abfrage_Verify_Daten();
    _Lade_Mapping_Tbl();
}

void TFEDI_Verify_Mapping::_Transfer_Waehlen()
{
    const QList<TZeile> gewaehlt = _Auswahl_Zeilen_Zeigen(QStringLiteral("TFEDI_IN_Transferprotokoll"), [](mv::vcl::Form& f) {
        if (auto* log = qobject_cast<TFEDI_Transferprotokoll*>(&f))
            log->_Als_Auswahl();
    });
    const int nr = gewaehlt.isEmpty() ? -1 : gewaehlt.first().value(QStringLiteral("NUMMER")).toInt();
    if (nr > 0)
        _Transfer_Laden(nr);
}

bool TFEDI_Verify_Mapping::_Transfer_Laden(int Nummer)
{
    m_edi.clear();
    m_xml.clear();
    m_jsonText.clear();
    m_log.clear();
    for (QLabel* l : {lbl_Vorgang_Nummer, lbl_Datum_Eingang, lbl_Typ, lbl_Status})
        l->clear();
    const TErgebnis<TEDI_Transfer_Beispiel> r = m_dienst._Get_EDI_Daten(Nummer);
    if (!r) {
        _Ergebnis_Zeigen(r, kVerifyRoutine + QStringLiteral("._Get_EDI_Daten"));
        return false;
    }
    lbl_Vorgang_Nummer->setText(QString::number(r->Nummer));
    lbl_Datum_Eingang->setText(r->DatumEingang.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    lbl_Typ->setText(r->TypText);
    lbl_Status->setText(r->StatusText);
    m_edi = r->Edi;
    m_xml = r->Xml;
    m_jsonText = r->Json;
    m_log = r->Log;
    m_json->LoadFromString(m_jsonText);
    for (mv::comp::TwowDBGrid* g : {grd_JSON_Verify, grd_JSON_Mapping}) {
        g->ShowJSON(*m_json, true);
        g->FullExpand();
    }
    lbl_Laden_Verify->setVisible(false);
    lbl_Laden_Mapping->setVisible(false);
    return true;
}

// --- verify rules ----------------------------------------------------------------------------------

void TFEDI_Verify_Mapping::_Erstelle_Abfrage_Verify_Daten()
{
    const TErgebnis<QList<TEDI_Verify_Regel>> r = m_dienst._Verify_Daten(m_verifyNummer);
    if (!_Ergebnis_Zeigen(r, kVerifyRoutine + QStringLiteral("._Erstelle_Abfrage_Verify_Daten")))
        return;
    m_regeln = *r;
    grd_Verify->clear();
    for (const TEDI_Verify_Regel& g : m_regeln) {
        auto* e = new QTreeWidgetItem(grd_Verify, {QString::number(g.Nummer), g.JsonPfad, g.Wert});
        if (g.Nummer == m_vorwahl)
            grd_Verify->setCurrentItem(e);
    }
}

void TFEDI_Verify_Mapping::_Verify_Daten_Add()
{
    const TErgebnis<int> r = m_dienst._Verify_Daten_Add(m_verifyNummer, grd_JSON_Verify->GetAsString(QStringLiteral("PATH")),
                                                        grd_JSON_Verify->GetAsString(QStringLiteral("VALUE")));
    if (!_Ergebnis_Zeigen(r, kVerifyRoutine + QStringLiteral("._Verify_Daten_Add")))
        return;
    m_vorwahl = *r;
    _Erstelle_Abfrage_Verify_Daten();
}

void TFEDI_Verify_Mapping::_Verify_Daten_Delete()
{
    const int i = grd_Verify->indexOfTopLevelItem(grd_Verify->currentItem());
    if (i < 0 || i >= m_regeln.size())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie die ausgewählten Verify-Daten löschen?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_dienst._Verify_Daten_Delete(m_regeln.at(i)),
                         kVerifyRoutine + QStringLiteral("._Verify_Daten_Delete")))
        _Erstelle_Abfrage_Verify_Daten();
}

// --- field mappings --------------------------------------------------------------------------------

void TFEDI_Verify_Mapping::_Lade_Mapping_Tbl()
{
    grd_Mapping->clear();
    m_mappings.clear();
    const TErgebnis<QList<TEDI_Mapping_Zeile>> r = m_dienst._Lade_Mapping_Tbl(m_typNr, m_verifyNummer);
    if (!_Ergebnis_Zeigen(r, kVerifyRoutine + QStringLiteral("._Lade_Mapping_Tbl")))
        return;
    m_mappings = *r;
    for (int i = 0; i < m_mappings.size(); ++i) {
        new QTreeWidgetItem(grd_Mapping);
        mappingZeigen(i);
    }
    if (grd_Mapping->topLevelItemCount() > 0)
        grd_Mapping->setCurrentItem(grd_Mapping->topLevelItem(0));
}

void TFEDI_Verify_Mapping::mappingZeigen(int Zeile)
{
    const TEDI_Mapping_Zeile& z = m_mappings.at(Zeile);
    QTreeWidgetItem* e = grd_Mapping->topLevelItem(Zeile);
    const QStringList werte{z.Feld, z.FeldTyp, z.Info, z.MappingTyp, z.Mapping, z.Musterdaten, z.Modyfier};
    for (int c = 0; c < werte.size(); ++c)
        e->setText(c, z.Geloescht && c >= 3 ? QString() : werte.at(c));
}

void TFEDI_Verify_Mapping::_Mapping_Bearbeiten()
{
    const int i = grd_Mapping->indexOfTopLevelItem(grd_Mapping->currentItem());
    if (i < 0 || i >= m_mappings.size())
        return;
    TEDI_Mapping_Zeile& z = m_mappings[i];
    std::unique_ptr<mv::vcl::Form> f(Formularregister().erzeugen(QStringLiteral("TFEDI_Mapping_Editor"), this));
    auto* editor = qobject_cast<TFEDI_Mapping_Editor*>(f.get());
    if (!editor)
        return;
    QString mapping = z.Geloescht ? QString() : z.Mapping;
    if (mapping.trimmed().isEmpty())
        mapping = grd_JSON_Mapping->GetAsString(QStringLiteral("PATH"));
    editor->_Setzen(z.Feld, z.Geloescht ? QString() : z.MappingTyp, z.Geloescht ? QString() : z.Modyfier, mapping,
                    grd_JSON_Mapping->GetAsString(QStringLiteral("VALUE")).trimmed().left(100));
    if (editor->showModal() != mv::vcl::mrOk)
        return;
    z.Geaendert = true;
    z.Geloescht = false;
    z.NummerVerify = m_verifyNummer;
    z.MappingTyp = editor->Typ();
    z.Mapping = editor->Mapping();
    z.Musterdaten = editor->Musterdaten();
    z.Modyfier = editor->Modyfier();
    m_geaendert = true;
    mappingZeigen(i);
}

void TFEDI_Verify_Mapping::_Mapping_Entfernen()
{
    const int i = grd_Mapping->indexOfTopLevelItem(grd_Mapping->currentItem());
    if (i < 0 || i >= m_mappings.size())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie das Mapping löschen?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    TEDI_Mapping_Zeile& z = m_mappings[i];
    if (z.Geloescht)
        return;
    z.Geaendert = true;
    z.Geloescht = true;
    m_geaendert = true;
    mappingZeigen(i);
}

bool TFEDI_Verify_Mapping::_Mapping_Speichern()
{
    const TErgebnis<> r = m_dienst._Mapping_Speichern(m_mappings);
    if (!_Ergebnis_Zeigen(r, kVerifyRoutine + QStringLiteral("._Mapping_Speichern")))
        return false;
    m_geaendert = false;
    return true;
}
