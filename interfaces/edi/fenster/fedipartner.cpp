// The EDI partner list and the partner's master data.
#include "interfaces/edi/fenster/fedipartner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/fenster/edieingaben.h"
#include "interfaces/edi/fenster/fedivdaodettedir.h"
#include "interfaces/edi/fenster/fediverifymapping.h"
#include "interfaces/edi/fenster/vdalesen.h"
#include "interfaces/vda/daten/dmedivda.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"

using edieingaben::auswahlFuellen;
using edieingaben::feld;
using fensterbau::benannt;

namespace {

// Prefix of the routine names under which this window reports service results, as in
// "TFEDI_Partner._Partner_Append".
const QString kRoutine = QStringLiteral("TFEDI_Partner");

} // namespace

TFEDI_Partner::TFEDI_Partner(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFEDI_Partner"), QStringLiteral("EDI-Partner"),
                     QStringLiteral("Die EDI-Partner mit ihren EDI-Vorgängen."));
    setObjectName(QStringLiteral("FEDI_Partner"));
    resize(1200, 650);
    // All columns of EDI_PARTNER are selected because Stammdaten_Aendern fills its dialog from the
    // current row, without a query of its own. The lookups are joined left outer, so a partner
    // without shipping type, means of transport or truck type still appears. PARTNER_KZ_TEXT is
    // "Lieferant" for 'L' and "Kunde" for everything else, NULL included.
    Abfrage_Setzen(QStringLiteral("select edip.*, tms.BEZEICHNUNG as TRANSPORTMITTEL_BEZ, vas.BEZEICHNUNG as "
                                  "VERSANDART_BEZ, las.BEZEICHNUNG as LKW_ART_BEZ, iif(edip.PARTNER_KZ = 'L', "
                                  "'Lieferant', 'Kunde') as PARTNER_KZ_TEXT from EDI_PARTNER edip left outer join "
                                  "EDI_VDA_LOOK_TMS tms on (tms.NUMMER = edip.VDA_TRANSPORTMITTEL_ID) left outer join "
                                  "EDI_VDA_LOOK_VAS vas on (vas.NUMMER = edip.VDA_VERSANDART_ID) left outer join "
                                  "EDI_VDA_LOOK_LAS las on (las.NUMMER = edip.VDA_LKW_ART_ID)"),
                   QStringLiteral("edip.NUMMER > 0 and edip.SY_GELOESCHT = 'N'"));
    Schluessel_Setzen(QStringLiteral("EDI_PARTNER"), QStringLiteral("NUMMER"));
    // The list's own delete action is not offered; Partner_Loeschen asks first and then leaves the
    // deletion to the partner service.
    Aktion_Anbieten(Action_Loeschen, false);
    Sortierung(QStringLiteral("Art, Suchname"), QStringLiteral("edip.PARTNER_KZ, edip.PARTNER_SUCHNAME"));
    // The field names are plain ASCII, but titles such as "Daten Empfänger" hold umlauts and have
    // to be decoded as UTF-8. Read as Latin-1 they would show two wrong characters for each
    // umlaut.
    for (auto [f, t] : {std::pair{"NUMMER", "Nummer"}, std::pair{"PARTNER_KZ_TEXT", "Kunde~Lieferant"},
                        std::pair{"PARTNER_NUMMER", "Kunden-/Lief.~Nummer"}, std::pair{"PARTNER_SUCHNAME", "Suchname"},
                        std::pair{"FTP_NAME", "FTP-Name"}, std::pair{"EDI_NAME", "EDI-Name"},
                        std::pair{"EDI_FORMAT", "Format"}, std::pair{"EDI_VDA_KNDNR", "Kunden-Nr."},
                        std::pair{"EDI_VDA_WERK_KNDNR", "Werk-Knd.-Nr."}, std::pair{"VDA_DATEN_SENDER", "Datensender"},
                        std::pair{"VDA_DATEN_EMFAENGER", "Daten Empfänger"}, std::pair{"VERSANDART_BEZ", "Versandart"},
                        std::pair{"TRANSPORTMITTEL_BEZ", "Transportmittel"}, std::pair{"LKW_ART_BEZ", "LKW-Art"},
                        std::pair{"VDA_FRACHTFUEHRER", "Frachtführer"}})
        Spalte(QLatin1String(f), QString::fromUtf8(t));

    // the message types beside the list
    auto* seite = new QWidget(this);
    auto* v = new QVBoxLayout(seite);
    LV_Vorgaenge = benannt(new QTreeWidget(seite), "LV_Vorgaenge");
    LV_Vorgaenge->setHeaderLabels({QStringLiteral("Vorgang"), QStringLiteral("Betriebsart")});
    LV_Vorgaenge->setRootIsDecorated(false);
    LV_Vorgaenge->setMinimumWidth(320);
    v->addWidget(LV_Vorgaenge, 1);
    auto* zeile = new QHBoxLayout;
    btn_Speichern = fensterbau::knopfInZeile(seite, zeile, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Produktiv = fensterbau::knopfInZeile(seite, zeile, "btn_Produktiv", QStringLiteral("Produktiv"));
    btn_Test = fensterbau::knopfInZeile(seite, zeile, "btn_Test", QStringLiteral("Test"));
    btn_Verify_Mapping =
        fensterbau::knopfInZeile(seite, zeile, "btn_Verify_Mapping", QStringLiteral("Verify && Mapping"));
    v->addLayout(zeile);
    Seitenbereich_Setzen(seite);

    btn_Kunde_Hinzufuegen = fensterbau::knopf(this, "btn_Kunde_Hinzufuegen", QStringLiteral("Kunde hinzufügen"));
    btn_Lieferant_Hinzufuegen =
        fensterbau::knopf(this, "btn_Lieferant_Hinzufuegen", QStringLiteral("Lieferant hinzufügen"));
    btn_Lieferant_Hinzufuegen->setEnabled(false);
    btn_Partner_Loeschen = fensterbau::knopf(this, "btn_Partner_Loeschen", QStringLiteral("Partner löschen"));
    btn_Stammdaten =
        fensterbau::knopf(this, "btn_Stammdaten", QStringLiteral("EDI-Partner Stammdaten ändern"));
    int i = 0;
    for (QPushButton* b : {btn_Kunde_Hinzufuegen, btn_Lieferant_Hinzufuegen, btn_Partner_Loeschen, btn_Stammdaten})
        Knopfleiste()->insertWidget(i++, b);
    // Connects a button to a method given as a member pointer and runs it through
    // mv::vcl::guarded. The pointer f is captured by value, because the connection outlives this
    // constructor.
    const auto klick = [this](QPushButton* b, void (TFEDI_Partner::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btn_Kunde_Hinzufuegen, &TFEDI_Partner::Kunde_Hinzufuegen);
    klick(btn_Partner_Loeschen, &TFEDI_Partner::Partner_Loeschen);
    klick(btn_Stammdaten, &TFEDI_Partner::Stammdaten_Aendern);
    klick(btn_Speichern, &TFEDI_Partner::Vorgaenge_Speichern);
    klick(btn_Verify_Mapping, &TFEDI_Partner::Verify_Mapping);
    // Works on the current item just as the button does, so the conditions checked in
    // Verify_Mapping hold here too.
    connect(LV_Vorgaenge, &QTreeWidget::itemDoubleClicked, this,
            [this] { mv::vcl::guarded([this] { Verify_Mapping(); }); });
    // "P" and "T" are the codes that _Zeige_Vorgaenge turns back into "Produktiv" and "Test".
    connect(btn_Produktiv, &QPushButton::clicked, this, [this] { Betriebsart_Setzen(QStringLiteral("P")); });
    connect(btn_Test, &QPushButton::clicked, this, [this] { Betriebsart_Setzen(QStringLiteral("T")); });
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Stammdaten_Aendern(); }); };
    // Keeps the message types in step with the current partner. Refilling the tree drops ticks
    // that were not saved, since they exist only in the tree until Vorgaenge_Speichern runs.
    grd_Liste->OnChange = [this](mv::comp::TwowCustomDBGrid&) { _Zeige_Vorgaenge(); };
}

// The result 0 stands for "no partner", both for an empty list and for a key that is not a number.
// Callers stop on 0 and below.
int TFEDI_Partner::partnerNr() const
{
    return grd_Liste->Count() > 0 ? Aktueller_Schluessel().toInt() : 0;
}

// Moves to the partner whose number Kunde_Hinzufuegen left in m_vorwahl, then fills the message
// types for whichever row is current. The direct call does not rely on the grid reporting a change
// of row, and with an empty list it clears the tree.
void TFEDI_Partner::Geladen()
{
    if (m_vorwahl > 0)
        grd_Liste->Locate(QStringLiteral("NUMMER"), QString::number(m_vorwahl));
    _Zeige_Vorgaenge();
}

// The tree is cleared before any exit, so the types of another partner cannot remain: without a
// partner or after a failed read it is empty.
void TFEDI_Partner::_Zeige_Vorgaenge()
{
    LV_Vorgaenge->clear();
    const int partner = partnerNr();
    if (partner <= 0)
        return;
    const TErgebnis<QList<TEDI_Vorgang>> r = m_dienst._Vorgaenge(partner);
    if (!_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("._Zeige_Vorgaenge")))
        return;
    for (const TEDI_Vorgang& v : *r) {
        auto* e = new QTreeWidgetItem(LV_Vorgaenge);
        e->setText(0, v.TypText);
        // A mode other than P or T, such as an empty one, leaves the column blank.
        e->setText(1, v.Betriebsart == QLatin1String("P")   ? QStringLiteral("Produktiv")
                      : v.Betriebsart == QLatin1String("T") ? QStringLiteral("Test")
                                                            : QString());
        // Two hidden values travel with each item: the type number in column 0 and the number of
        // the assignment in column 1. The other methods read them from here. An assignment number
        // above 0 means that the type is stored for this partner, whatever the tick shows at the
        // moment.
        e->setData(0, Qt::UserRole, v.TypNr);
        e->setData(1, Qt::UserRole, v.VerifyNummer);
        e->setCheckState(0, v.Zugeordnet ? Qt::Checked : Qt::Unchecked);
    }
}

void TFEDI_Partner::Kunde_Hinzufuegen()
{
    // An empty optional means that no customer was chosen, and nothing is created.
    const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
    if (!k)
        return;
    const int kunde = k->KundenNr;
    const QString suchname = k->Suchname;
    // ftp is both the preset of the question and the place where the answer arrives. The EDI name
    // is not asked for: its suggestion is stored and can be changed later in the master data
    // dialog.
    QString ftp = TEDI_Partner_Dienst::FtpName_Vorschlag(suchname);
    mv::vcl::inputQuery(QStringLiteral("FTP-Name"), QStringLiteral("Bitte vergeben Sie einen eindeutigen Name:"), ftp);
    const TErgebnis<int> r =
        m_dienst._Partner_Append(kunde, suchname, ftp, TEDI_Partner_Dienst::EdiName_Vorschlag(suchname));
    if (!_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("._Partner_Append")))
        return;
    // Has to be set before the reload, so that Geladen can put the cursor on the new partner.
    m_vorwahl = *r;
    Aktualisieren();
}

void TFEDI_Partner::Partner_Loeschen()
{
    const int partner = partnerNr();
    if (partner <= 0)
        return;
    // The name in the question comes from the same current row as the number, so the user confirms
    // exactly the partner that is deleted.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den EDI-Partner \"%1\" löschen ?")
                                .arg(Aktuelle_Zeile().value(QStringLiteral("PARTNER_SUCHNAME")).toString()),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!_Ergebnis_Zeigen(m_dienst._Partner_Delete(partner), kRoutine + QStringLiteral("._Partner_Delete")))
        return;
    // The deleted partner may be the one remembered here. Clearing the number keeps Geladen from
    // searching for a row that is gone.
    m_vorwahl = -1;
    Aktualisieren();
}

// Copies the current row into a TEDI_Partnerdaten, lets the dialog edit it and passes the dialog's
// version to the service after OK. The values are as old as the last load of the list, so a
// successful update is followed by a reload; otherwise the next edit would start from the former
// data.
void TFEDI_Partner::Stammdaten_Aendern()
{
    const int partner = partnerNr();
    if (partner <= 0)
        return;
    const TZeile z = Aktuelle_Zeile();
    const auto t = [&z](const char* n) { return z.value(QLatin1String(n)).toString(); };
    TEDI_Partnerdaten d;
    d.Nummer = partner;
    d.FtpName = t("FTP_NAME");
    d.EdiName = t("EDI_NAME");
    d.Composit = t("EDI_ZEICHEN_COMPOSIT");
    d.Datenelement = t("EDI_ZEICHEN_DATENELEMENT");
    d.Dezimal = t("EDI_ZEICHEN_DEZIMAL");
    d.Release = t("EDI_ZEICHEN_RELEASE");
    d.Segmentende = t("EDI_ZEICHEN_SEGMENTENDE");
    d.Format = t("EDI_FORMAT");
    d.VdaKundenNr = t("EDI_VDA_KNDNR");
    d.VdaWerkKundenNr = t("EDI_VDA_WERK_KNDNR");
    d.VdaDatenEmpfaenger = t("VDA_DATEN_EMFAENGER");
    d.VdaDatenSender = t("VDA_DATEN_SENDER");
    d.VdaFrachtfuehrer = t("VDA_FRACHTFUEHRER");
    // The three ids are numbers in the row; a NULL becomes 0 here.
    d.TransportmittelId = z.value(QStringLiteral("VDA_TRANSPORTMITTEL_ID")).toInt();
    d.VersandartId = z.value(QStringLiteral("VDA_VERSANDART_ID")).toInt();
    d.LkwArtId = z.value(QStringLiteral("VDA_LKW_ART_ID")).toInt();
    // f owns the dialog up to the end of the method, which is why Daten() can still be read after
    // showModal has returned.
    std::unique_ptr<mv::vcl::Form> f(Formularregister().erzeugen(QStringLiteral("TFEDI_Partner_Stammdaten"), this));
    auto* dialog = qobject_cast<TFEDI_Partner_Stammdaten*>(f.get());
    if (!dialog)
        return;
    dialog->Daten_Setzen(d);
    // the exchange folders are a customer's
    if (t("PARTNER_KZ") == QLatin1String("K"))
        dialog->Verzeichnisse_Setzen(t("PARTNER_NUMMER"));
    if (dialog->showModal() != mv::vcl::mrOk)
        return;
    if (_Ergebnis_Zeigen(m_dienst._Partner_Update(dialog->Daten()), kRoutine + QStringLiteral("._Partner_Update")))
        Aktualisieren();
}

// Sends every type in the tree, the unticked ones included, so that removed assignments can be
// recognised as well. An item with assignment number 17 and no tick is a stored one to be dropped;
// an item with a tick but no number above 0 is a new one.
void TFEDI_Partner::Vorgaenge_Speichern()
{
    const int partner = partnerNr();
    if (partner <= 0)
        return;
    QList<TEDI_Vorgang> l;
    for (int i = 0; i < LV_Vorgaenge->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = LV_Vorgaenge->topLevelItem(i);
        TEDI_Vorgang v;
        v.TypNr = e->data(0, Qt::UserRole).toInt();
        v.VerifyNummer = e->data(1, Qt::UserRole).toInt();
        v.Zugeordnet = e->checkState(0) == Qt::Checked;
        l << v;
    }
    _Ergebnis_Zeigen(m_dienst._Vorgaenge_Speichern(partner, l), kRoutine + QStringLiteral("._Vorgaenge_Speichern"));
    // Reloads after success and failure alike. New assignments get their numbers into the tree
    // this way, which Verify_Mapping and Betriebsart_Setzen need, and after a failure the ticks
    // return to what is stored.
    _Zeige_Vorgaenge();
}

// A type that was only just ticked has no assignment number until Vorgaenge_Speichern has run, so
// the dialog does not open for it yet.
void TFEDI_Partner::Verify_Mapping()
{
    const QTreeWidgetItem* e = LV_Vorgaenge->currentItem();
    const int partner = partnerNr();
    // the rules belong to an assignment of the type
    if (!e || partner <= 0 || e->data(1, Qt::UserRole).toInt() <= 0)
        return;
    const TZeile z = Aktuelle_Zeile();
    std::unique_ptr<mv::vcl::Form> f(Formularregister().erzeugen(QStringLiteral("TFEDI_Verify_Mapping"), this));
    auto* dialog = qobject_cast<TFEDI_Verify_Mapping*>(f.get());
    if (!dialog)
        return;
    QString art;
    // Fills art from the partner code, so it has to run before _Partner_Setzen passes art on to
    // the dialog.
    TDM_EDI::_Get_Partner_KZ_Text(z.value(QStringLiteral("PARTNER_KZ")).toString().trimmed(), art);
    dialog->_Partner_Setzen(z.value(QStringLiteral("PARTNER_NUMMER")).toInt(), art,
                            z.value(QStringLiteral("PARTNER_SUCHNAME")).toString(), e->text(0),
                            e->data(0, Qt::UserRole).toInt(), e->data(1, Qt::UserRole).toInt());
    dialog->showModal();
}

// Writes the mode at once, without waiting for the save button, and only for a stored assignment.
// On success just the text of this item changes; there is no reload, so unsaved ticks on other
// types survive.
void TFEDI_Partner::Betriebsart_Setzen(const QString& Art)
{
    QTreeWidgetItem* e = LV_Vorgaenge->currentItem();
    if (!e || e->data(1, Qt::UserRole).toInt() <= 0)
        return;
    if (_Ergebnis_Zeigen(m_dienst._Betriebsart_Setzen(e->data(1, Qt::UserRole).toInt(), Art),
                         kRoutine + QStringLiteral(".Betriebsart_Setzen")))
        e->setText(1, Art == QLatin1String("P") ? QStringLiteral("Produktiv") : QStringLiteral("Test"));
}

// --- the master data ----------------------------------------------------------------------------

TFEDI_Partner_Stammdaten::TFEDI_Partner_Stammdaten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_Partner_Stammdaten"));
    setClassName(QStringLiteral("TFEDI_Partner_Stammdaten"));
    setCaption(QStringLiteral("EDI-Partner Stammdaten"));
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("EDIFACT-Partner Stammdaten und Dateiaustausch (EDI / VDA / Odette)"),
                                  QStringLiteral("Geben Sie hier die EDIFACT-Partner-Stammdaten an. Erfolgt der "
                                                 "Datentransfer über Dateien geben Sie die gewünschten Verzeichnisse für "
                                                 "den Dateiaustausch an."),
                                  60));
    PC_Main = benannt(new QTabWidget(this), "PC_Main");
    auto* edifact = benannt(new QWidget(PC_Main), "TS_EDIFACT");
    auto* datei = benannt(new QWidget(PC_Main), "TS_Dateiaustausch");
    PC_Main->addTab(edifact, QStringLiteral("EDIFACT"));
    PC_Main->addTab(datei, QStringLiteral("Dateiaustausch (EDI / VDA / Odette)"));
    v->addWidget(PC_Main, 1);
    auto* f = new QFormLayout(edifact);
    ed_FTP_Name = feld(edifact, "ed_FTP_Name", 20, true);
    ed_EDI_Name = feld(edifact, "ed_EDI_Name", 35, true);
    ed_Composit = feld(edifact, "ed_Composit", 35, true);
    ed_Datenelement = feld(edifact, "ed_Datenelement", 35, true);
    ed_Dezimal = feld(edifact, "ed_Dezimal", 35, true);
    ed_Release = feld(edifact, "ed_Release", 35, true);
    ed_Segmentende = feld(edifact, "ed_Segmentende", 35, true);
    cb_EDI_Format = benannt(new QComboBox(edifact), "cb_EDI_Format");
    cb_VDA_Versandart = benannt(new QComboBox(edifact), "cb_VDA_Versandart");
    cb_VDA_Transportmittel = benannt(new QComboBox(edifact), "cb_VDA_Transportmittel");
    cb_VDA_LKW_Art = benannt(new QComboBox(edifact), "cb_VDA_LKW_Art");
    // The lengths 9, 9 and 14 are the ones named in the row labels below and have to change
    // together with them.
    ed_VDA_Daten_Sender = feld(edifact, "ed_VDA_Daten_Sender", 9, false);
    ed_VDA_Daten_Empfaenger = feld(edifact, "ed_VDA_Daten_Empfaenger", 9, false);
    ed_VDA_Frachtfuehrer = feld(edifact, "ed_VDA_Frachtfuehrer", 14, false);
    f->addRow(QStringLiteral("FTP-Name"), ed_FTP_Name);
    f->addRow(QStringLiteral("EDI-Name"), ed_EDI_Name);
    f->addRow(QStringLiteral("Composit [ : ]"), ed_Composit);
    f->addRow(QStringLiteral("Datenelement [ + ]"), ed_Datenelement);
    f->addRow(QStringLiteral("Dezimal [ , ]"), ed_Dezimal);
    f->addRow(QStringLiteral("Release [ ? ]"), ed_Release);
    f->addRow(QStringLiteral("Segmentende [ ' ]"), ed_Segmentende);
    f->addRow(QStringLiteral("EDI-Format"), cb_EDI_Format);
    f->addRow(QStringLiteral("VDA-Versandart"), cb_VDA_Versandart);
    f->addRow(QStringLiteral("VDA-Transportmittel"), cb_VDA_Transportmittel);
    f->addRow(QStringLiteral("VDA-LKW Art"), cb_VDA_LKW_Art);
    f->addRow(QStringLiteral("VDA Daten Sender ( 9 Zeichen )"), ed_VDA_Daten_Sender);
    f->addRow(QStringLiteral("VDA Daten Empfänger ( 9 Zeichen )"), ed_VDA_Daten_Empfaenger);
    f->addRow(QStringLiteral("VDA Frachtführer ( 14 Zeichen )"), ed_VDA_Frachtfuehrer);
    auto* fd = new QFormLayout(datei);
    ed_VDA_Kunde = feld(datei, "ed_VDA_Kunde", 20, true);
    ed_VDA_Werkskunde = feld(datei, "ed_VDA_Werkskunde", 20, true);
    fd->addRow(QStringLiteral("VDA-Kunde"), ed_VDA_Kunde);
    fd->addRow(QStringLiteral("VDA-Werkskunde"), ed_VDA_Werkskunde);
    auto* ordner = benannt(new QGroupBox(QStringLiteral("Dateiaustausch über Verzeichnisse (VDA / Odette)"), datei),
                           "gb_Odette_Dir");
    auto* ov = new QVBoxLayout(ordner);
    grd_Odette_Dir = benannt(new QTreeWidget(ordner), "grd_Odette_Dir");
    grd_Odette_Dir->setRootIsDecorated(false);
    grd_Odette_Dir->setHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Typ"), QStringLiteral("Klasse"),
                                     QStringLiteral("EDI-Format"), QStringLiteral("Extension"),
                                     QStringLiteral("Verzeichnis"), QStringLiteral("EDI-Nummer"),
                                     QStringLiteral("EDI-Versandart")});
    ov->addWidget(grd_Odette_Dir, 1);
    auto* ok = new QHBoxLayout;
    btn_Dir_Hinzufuegen = fensterbau::knopfInZeile(ordner, ok, "btn_Dir_Hinzufuegen", QStringLiteral("Hinzufügen"));
    btn_Dir_Bearbeiten = fensterbau::knopfInZeile(ordner, ok, "btn_Dir_Bearbeiten", QStringLiteral("Bearbeiten"));
    btn_Dir_Entfernen = fensterbau::knopfInZeile(ordner, ok, "btn_Dir_Entfernen", QStringLiteral("Entfernen"));
    ok->addStretch();
    ov->addLayout(ok);
    fd->addRow(ordner);
    // true starts an empty folder entry, false edits the selected one; the double click takes the
    // same way as the edit button.
    connect(btn_Dir_Hinzufuegen, &QPushButton::clicked, this, [this] { Verzeichnis_Bearbeiten(true); });
    connect(btn_Dir_Bearbeiten, &QPushButton::clicked, this, [this] { Verzeichnis_Bearbeiten(false); });
    connect(grd_Odette_Dir, &QTreeWidget::itemDoubleClicked, this, [this] { Verzeichnis_Bearbeiten(false); });
    connect(btn_Dir_Entfernen, &QPushButton::clicked, this, [this] { Verzeichnis_Entfernen(); });
    btn_Dir_Hinzufuegen->setEnabled(false);  // until a customer is given
    // a new partner's separators
    ed_Composit->setText(QStringLiteral(":"));
    ed_Datenelement->setText(QStringLiteral("+"));
    ed_Dezimal->setText(QStringLiteral(","));
    ed_Release->setText(QStringLiteral("?"));
    ed_Segmentende->setText(QStringLiteral("'"));
    // The choices have to be filled before Daten_Setzen selects in them. The formats come from a
    // static function and are there even without _dataGlobal. The three lookups below are then
    // left empty, and Daten returns 0 for their ids.
    auswahlFuellen(cb_EDI_Format, TDM_EDI_VDA::_Get_EDI_Formate());
    if (_dataGlobal) {
        // A local module that serves only these lookups. The folder page has its own, which vda()
        // creates when it is first needed.
        TDM_EDI_VDA vda;
        auswahlFuellen(cb_VDA_Versandart, _VDA_Gelesen(vda._Get_Lookup_VDA_VERSANDART(), "_Get_Lookup_VDA_VERSANDART()"));
        auswahlFuellen(cb_VDA_Transportmittel, _VDA_Gelesen(vda._Get_Lookup_VDA_TRANSPORTMITTEL(), "_Get_Lookup_VDA_TRANSPORTMITTEL()"));
        auswahlFuellen(cb_VDA_LKW_Art, _VDA_Gelesen(vda._Get_Lookup_VDA_LKW_ART(), "_Get_Lookup_VDA_LKW_ART()"));
    }
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn_OK = fensterbau::knopfInZeile(this, unten, "btn_OK", QStringLiteral("OK"));
    btn_Abbrechen = fensterbau::knopfInZeile(this, unten, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    setDefaultButton(btn_OK);
    setCancelButton(btn_Abbrechen);
    // OK neither checks nor stores anything; Stammdaten_Aendern reads Daten() and saves. Folder
    // changes do not wait for this button: they go to the service when they are made, so Abbrechen
    // does not take them back.
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrOk);
        close();
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

// Overwrites the separators preset by the constructor, even with empty text. The presets therefore
// remain only in a dialog that is shown without this call.
void TFEDI_Partner_Stammdaten::Daten_Setzen(const TEDI_Partnerdaten& d)
{
    m_nummer = d.Nummer;
    const auto setzen = edieingaben::auswahlSetzen;
    ed_FTP_Name->setText(d.FtpName);
    ed_EDI_Name->setText(d.EdiName);
    ed_Composit->setText(d.Composit);
    ed_Datenelement->setText(d.Datenelement);
    ed_Dezimal->setText(d.Dezimal);
    ed_Release->setText(d.Release);
    ed_Segmentende->setText(d.Segmentende);
    setzen(cb_EDI_Format, d.Format);
    // The entries are looked up by text, so the ids are converted: 3 is searched for as "3", and
    // Daten turns the entry's value back with toInt.
    setzen(cb_VDA_Versandart, QString::number(d.VersandartId));
    setzen(cb_VDA_Transportmittel, QString::number(d.TransportmittelId));
    setzen(cb_VDA_LKW_Art, QString::number(d.LkwArtId));
    ed_VDA_Daten_Sender->setText(d.VdaDatenSender);
    ed_VDA_Daten_Empfaenger->setText(d.VdaDatenEmpfaenger);
    ed_VDA_Frachtfuehrer->setText(d.VdaFrachtfuehrer);
    ed_VDA_Kunde->setText(d.VdaKundenNr);
    ed_VDA_Werkskunde->setText(d.VdaWerkKundenNr);
}

// The counterpart of Daten_Setzen. The texts are returned as they stand in the fields, without
// trimming here.
TEDI_Partnerdaten TFEDI_Partner_Stammdaten::Daten() const
{
    TEDI_Partnerdaten d;
    // No field shows the number. It is carried through from Daten_Setzen so that the update
    // reaches the right partner.
    d.Nummer = m_nummer;
    d.FtpName = ed_FTP_Name->text();
    d.EdiName = ed_EDI_Name->text();
    d.Composit = ed_Composit->text();
    d.Datenelement = ed_Datenelement->text();
    d.Dezimal = ed_Dezimal->text();
    d.Release = ed_Release->text();
    d.Segmentende = ed_Segmentende->text();
    d.Format = cb_EDI_Format->currentData().toString();
    d.VersandartId = cb_VDA_Versandart->currentData().toInt();
    d.TransportmittelId = cb_VDA_Transportmittel->currentData().toInt();
    d.LkwArtId = cb_VDA_LKW_Art->currentData().toInt();
    d.VdaDatenSender = ed_VDA_Daten_Sender->text();
    d.VdaDatenEmpfaenger = ed_VDA_Daten_Empfaenger->text();
    d.VdaFrachtfuehrer = ed_VDA_Frachtfuehrer->text();
    d.VdaKundenNr = ed_VDA_Kunde->text();
    d.VdaWerkKundenNr = ed_VDA_Werkskunde->text();
    return d;
}

// --- the exchange folders ------------------------------------------------------------------------

namespace {

// what a code shows: its entry in the "display TAB value" lines, "(undefiniert)" for none
QString odetteAnzeige(const QString& Zeilen, const QString& Wert)
{
    // A code of only spaces counts as none.
    if (Wert.trimmed().isEmpty())
        return QStringLiteral("(undefiniert)");
    // section(TAB, 1) is the value part and section(TAB, 0, 0) the display part: for "LAV" the
    // line "Lieferavis TAB LAV" gives "Lieferavis". The comparison is exact, so callers pass
    // trimmed codes. A code without a line is returned unchanged, which keeps an unknown stored
    // value visible.
    for (const QString& z : Zeilen.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (z.section(QLatin1Char('\t'), 1) == Wert)
            return z.section(QLatin1Char('\t'), 0, 0);
    return Wert;
}

// Display text first, then TAB, then the code, with "\r\n" between the entries, because
// odetteAnzeige splits at exactly these characters.
const QString kOdetteTypen = QStringLiteral("Eingang\tE\r\nAusgang\tA");
const QString kOdetteKlassen = QStringLiteral("Abrufauftrag (MK)\tLAB\r\nLieferavis\tLAV\r\nRechnung (Ausgang)\tREA");

} // namespace

TDM_EDI_VDA& TFEDI_Partner_Stammdaten::vda()
{
    // Created at first use, so a dialog that does not touch the folders needs no module. As a
    // child of the dialog it is deleted with it, so the this captured in the callback stays valid
    // for as long as the module exists.
    if (!m_vda) {
        m_vda = new TDM_EDI_VDA(this);
        // a folder is edited in its dialog, opened by this window
        m_vda->Verzeichnis_Bearbeiten = [this](TVDA_Odette_Dir& Eintrag) {
            // f deletes the form when the callback returns, so the edited entry is copied into
            // Eintrag before that. On cancel Eintrag keeps its values and false is returned.
            std::unique_ptr<TFEDI_VDA_Odette_Dir> f(mv::vcl::createForm<TFEDI_VDA_Odette_Dir>(this));
            f->_Eintrag_Setzen(Eintrag);
            if (f->showModal() != mv::vcl::mrOk)
                return false;
            Eintrag = f->_Eintrag();
            return true;
        };
    }
    return *m_vda;
}

// Stammdaten_Aendern calls this for customers only. Without the call the folder list stays empty
// and the add button stays disabled, as the constructor left them. A number of only spaces counts
// as none.
void TFEDI_Partner_Stammdaten::Verzeichnisse_Setzen(const QString& KundenNr)
{
    m_kundenNr = KundenNr.trimmed();
    Verzeichnisse_Laden();
}

// Also runs after each successful edit or removal, so the list shows what is stored and not what
// was typed. The tree is cleared first; without a customer it stays empty.
void TFEDI_Partner_Stammdaten::Verzeichnisse_Laden()
{
    grd_Odette_Dir->clear();
    const bool kunde = !m_kundenNr.isEmpty();
    btn_Dir_Hinzufuegen->setEnabled(kunde);
    if (!kunde)
        return;
    const QString formate = TDM_EDI_VDA::_Get_EDI_Formate();
    for (const QVariantMap& z : _VDA_Gelesen(vda()._Get_VDA_Odette_Dir(m_kundenNr), "_Get_VDA_Odette_Dir()")) {
        // Trimming matters for the codes: odetteAnzeige compares them exactly, and a trailing
        // space would show the bare code instead of its name.
        const auto t = [&z](const char* n) { return z.value(QLatin1String(n)).toString().trimmed(); };
        TVDA_Odette_Dir d;
        d.Nummer = z.value(QStringLiteral("NUMMER")).toInt();
        d.KundenNr = t("KUNDENNR");
        d.Typ = t("TYP");
        d.Klasse = t("KLASSE");
        d.Extension = t("EXTENSION");
        d.Verzeichnis = t("VERZEICHNIS");
        d.EdiFormat = t("EDI_FORMAT");
        d.TypNr = z.value(QStringLiteral("TYP_NR")).toInt();
        d.EdiNummer = t("EDI_NUMMER");
        d.EdiVersandart = t("EDI_VERSANDART");
        auto* e = new QTreeWidgetItem(grd_Odette_Dir,
                                      {QString::number(d.Nummer), odetteAnzeige(kOdetteTypen, d.Typ), odetteAnzeige(kOdetteKlassen, d.Klasse),
                                       odetteAnzeige(formate, d.EdiFormat), d.Extension, d.Verzeichnis, d.EdiNummer,
                                       d.EdiVersandart});
        // The item keeps the whole record with its codes, not the display texts, so editing starts
        // with "E" and not with "Eingang", and needs no second read.
        e->setData(0, Qt::UserRole, QVariant::fromValue(d));
    }
    // Selects the first folder so that editing and removing have a target right after loading.
    // After a reload the selection is back at the top as well.
    if (grd_Odette_Dir->topLevelItemCount() > 0)
        grd_Odette_Dir->setCurrentItem(grd_Odette_Dir->topLevelItem(0));
}

void TFEDI_Partner_Stammdaten::Verzeichnis_Bearbeiten(bool Neu)
{
    if (m_kundenNr.isEmpty())
        return;
    // A new folder starts from this default record; an existing one replaces it with the record
    // stored in the selected item.
    TVDA_Odette_Dir d;
    if (!Neu) {
        const QTreeWidgetItem* e = grd_Odette_Dir->currentItem();
        if (!e)
            return;
        d = e->data(0, Qt::UserRole).value<TVDA_Odette_Dir>();
    }
    // A new record has no customer yet, and an existing one is tied to the customer of this dialog
    // again.
    d.KundenNr = m_kundenNr;
    // Going through vda() makes sure that the callback for the folder dialog is set before the
    // module is asked to edit. The list is reloaded only when the result was good.
    if (_Ergebnis_Zeigen(vda()._Edit_VDA_Odette_Dir(d), QStringLiteral("TDM_EDI_VDA._Edit_VDA_Odette_Dir()")))
        Verzeichnisse_Laden();
}

void TFEDI_Partner_Stammdaten::Verzeichnis_Entfernen()
{
    const QTreeWidgetItem* e = grd_Odette_Dir->currentItem();
    // The test of e comes first, so with nothing selected the item is not read and the service is
    // not called. After a failure the message is shown and the list stays as it was.
    if (e
        && _Ergebnis_Zeigen(vda()._Delete_VDA_Odette_Dir(e->data(0, Qt::UserRole).value<TVDA_Odette_Dir>().Nummer),
                            QStringLiteral("TDM_EDI_VDA._Delete_VDA_Odette_Dir()")))
        Verzeichnisse_Laden();
}
