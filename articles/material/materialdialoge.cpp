/*
 * Provides two small dialogs, one for the data of a material remnant and one for a new material
 * number, plus the function that runs the remnant dialog and books the result. The remnant dialog
 * is filled in advance, checks its input when saving and leaves its outcome as a selection on the
 * form. _Materialrest_Erzeugen reads that selection after showModal, copies the entered values and
 * passes them to the material service, which does the booking. The dialog itself only reads from
 * the database, through its own transaction ta_View, which lasts as long as the form.
 */
#include "articles/material/materialdialoge.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "core/data/transaktionsabschluss.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fehlermeldung.h"
#include "core/forms/ergebnisanzeige.h"

using namespace datenzugriff;

namespace {

QLabel* kopf(const QString& text, QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QStringLiteral("lblKopf"));
    l->setWordWrap(true);
    return l;
}

// Empty or unreadable text becomes 0, so callers cannot tell it from an entered zero. The checks
// in btnSpeichernClick build on this and treat 0 as missing.
double zahl(const QLineEdit* e)
{
    return mv::text::strToFloatDef(e->text().trimmed(), 0);
}

int ganz(const QLineEdit* e)
{
    return mv::text::strToIntDef(e->text().trimmed(), 0);
}

// the stock locations of the lookup cache, indented by level
void lagerorte(QComboBox* box, QTreeWidgetItem* knoten, int ebene)
{
    // Two spaces per level: a location at level 2 is indented by four. The location number travels
    // as item data, which is what LagerortNr() returns, so the indented text is display only.
    box->addItem(QString(ebene * 2, QLatin1Char(' ')) + knoten->text(0), knoten->data(0, Qt::UserRole));
    for (int i = 0; i < knoten->childCount(); ++i)
        lagerorte(box, knoten->child(i), ebene + 1);
}

} // namespace

// Builds the fields with their presets and fills the location list last, because lagerorteLaden
// needs cbLagerort. The caller sets number, name and the Y rule afterwards through _Vorbelegen or
// _Vorbelegen_Rest.
TFMaterialRest::TFMaterialRest(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FMaterialRest"));
    setClassName(QStringLiteral("TFMaterialRest"));
    const QString text = QStringLiteral("Aus den Daten des vorherigen Materials wird ein neues Restmaterial erzeugt.");
    setCaption(text);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    try {
        ta_View->ensureActive();
    } catch (const std::exception&) {
        // without a connection the first read of the dialog reports it
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kopf(text, this));
    auto* felder = new QFormLayout;
    layout->addLayout(felder);
    auto feld = [this](const char* name, const QString& vorgabe) {
        auto* e = new QLineEdit(vorgabe, this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    edtRestNr = feld("edtRestNr", QString());
    edtRestNr->setReadOnly(true);
    edtX = feld("edtX", QStringLiteral("0,00"));
    edtY = feld("edtY", QStringLiteral("0,00"));
    edtBezeichnung = feld("edtBezeichnung", QString());
    edtMenge = feld("edtMenge", QStringLiteral("1,000"));
    cbLagerort = new QComboBox(this);
    cbLagerort->setObjectName(QStringLiteral("cbLagerort"));
    cbAuftragsart = new QComboBox(this);
    cbAuftragsart->setObjectName(QStringLiteral("cbAuftragsart"));
    // The item data are the codes that btnSpeichernClick compares, so a changed code must be
    // changed there too. The blank first entry stands for "not chosen".
    cbAuftragsart->addItem(QString(), QString());
    cbAuftragsart->addItem(QStringLiteral("Topsauftrag"), QStringLiteral("T"));
    cbAuftragsart->addItem(QStringLiteral("Kundenauftrag"), QStringLiteral("K"));
    edtAuftragNr = feld("edtAuftragNr", QStringLiteral("0"));
    edtAufPos = feld("edtAufPos", QStringLiteral("0"));
    felder->addRow(QStringLiteral("Materialnummer des Restes"), edtRestNr);
    auto* masse = new QHBoxLayout;
    masse->addWidget(edtX);
    masse->addWidget(new QLabel(QStringLiteral("x"), this));
    masse->addWidget(edtY);
    felder->addRow(QStringLiteral("Maße des Restes"), masse);
    felder->addRow(QStringLiteral("Bezeichnung des Restes"), edtBezeichnung);
    felder->addRow(QStringLiteral("Menge ins Lager buchen"), edtMenge);
    felder->addRow(QStringLiteral("Lagerort"), cbLagerort);
    felder->addRow(QStringLiteral("Auftragsart"), cbAuftragsart);
    felder->addRow(QStringLiteral("Auftragsnummer"), edtAuftragNr);
    felder->addRow(QStringLiteral("Auftragsposition"), edtAufPos);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnSpeichern = fensterbau::knopf(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btnSpeichern);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);
    connect(btnSpeichern, &QPushButton::clicked, this, &TFMaterialRest::btnSpeichernClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TFMaterialRest::btnAbbrechenClick);
    lagerorteLaden();
}

// Ends the read transaction that the order lookups in btnSpeichernClick share; it is not closed
// after each lookup.
TFMaterialRest::~TFMaterialRest()
{
    transaktionAbschliessen(ta_View);
}

void TFMaterialRest::lagerorteLaden()
{
    // The blank entry carries 0, which btnSpeichernClick rejects, so a location has to be picked
    // on purpose. If _dataLookUp is null, this stays the sole entry.
    cbLagerort->addItem(QString(), 0);
    if (!_dataLookUp)
        return;
    // The tree is never shown. It serves as a container for the cached hierarchy, and its texts
    // and numbers are copied into the combo box before it goes out of scope.
    QTreeWidget baum;
    _dataLookUp->_Get_Lagerorte_Baum(&baum, -1);
    // Load errors are fetched after the fill and shown; whatever did arrive in the tree is still
    // listed.
    _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    for (int i = 0; i < baum.topLevelItemCount(); ++i)
        lagerorte(cbLagerort, baum.topLevelItem(i), 0);
}

void TFMaterialRest::_Vorbelegen(int RestNr, const QString& Bezeichnung, bool YPflicht)
{
    edtRestNr->setText(QString::number(RestNr));
    edtBezeichnung->setText(Bezeichnung);
    m_yPflicht = YPflicht;
}

// Overwrites a preset only where Rest holds a real value. With X = 1250 and Menge = 0, the X field
// shows 1250 while the quantity keeps its preset "1,000".
void TFMaterialRest::_Vorbelegen_Rest(const TMaterialRest& Rest)
{
    _Vorbelegen(Rest.NeueMaterialNr, Rest.Bezeichnung, Rest.YPflicht);
    const auto setzen = [](QLineEdit* e, double w) {
        if (w != 0)
            e->setText(mv::text::floatToStr(w));
    };
    setzen(edtX, Rest.X);
    setzen(edtY, Rest.Y);
    setzen(edtMenge, Rest.Menge);
    if (Rest.AuftragNr != 0)
        edtAuftragNr->setText(QString::number(Rest.AuftragNr));
    if (Rest.AufPos != 0)
        edtAufPos->setText(QString::number(Rest.AufPos));
    // An unknown code gives index -1 and leaves the blank entry selected.
    if (const int i = cbAuftragsart->findData(Rest.AuftragsArt); !Rest.AuftragsArt.isEmpty() && i >= 0)
        cbAuftragsart->setCurrentIndex(i);
    // The test for > 0 matters because 0 would match the blank entry.
    if (const int i = cbLagerort->findData(Rest.LagerortNr); Rest.LagerortNr > 0 && i >= 0)
        cbLagerort->setCurrentIndex(i);
}

// Counterpart of _Vorbelegen_Rest: reads the fields as they stand, without the checks of
// btnSpeichernClick. Unreadable numbers arrive as 0.
TMaterialRest TFMaterialRest::Rest() const
{
    TMaterialRest r;
    r.NeueMaterialNr = ganz(edtRestNr);
    r.Bezeichnung = Bezeichnung();
    r.YPflicht = m_yPflicht;
    r.X = X();
    r.Y = Y();
    r.Menge = Menge();
    r.LagerortNr = LagerortNr();
    r.AuftragsArt = AuftragsArt();
    r.AuftragNr = AuftragNr();
    r.AufPos = AufPos();
    return r;
}

double TFMaterialRest::X() const { return zahl(edtX); }
double TFMaterialRest::Y() const { return zahl(edtY); }
double TFMaterialRest::Menge() const { return zahl(edtMenge); }
int TFMaterialRest::LagerortNr() const { return cbLagerort->currentData().toInt(); }
QString TFMaterialRest::AuftragsArt() const { return cbAuftragsart->currentData().toString(); }
int TFMaterialRest::AuftragNr() const { return ganz(edtAuftragNr); }
int TFMaterialRest::AufPos() const { return ganz(edtAufPos); }

// Collects every complaint first, then decides once. Blocking ones keep the dialog open, the
// others can be overridden. Type "K" with order number 0 and position 0 gives two overridable
// messages and a yes/no question; if X is 0 as well, all three are shown and saving stops.
void TFMaterialRest::btnSpeichernClick()
{
    QString meldungen;
    bool sperrt = false;
    auto melden = [&](const QString& text, bool sperrend) {
        meldungen += text + QStringLiteral("\r\n");
        sperrt = sperrt || sperrend;
    };
    // x is needed only for the parse test. Unreadable text is replaced visibly by 0, and the next
    // check then reports the size as missing.
    double x = 0;
    if (!mv::text::tryStrToFloat(edtX->text().trimmed(), x))
        edtX->setText(QStringLiteral("0"));
    if (X() == 0)
        melden(QStringLiteral("Maß X fehlt."), true);
    // Y is required only if the caller said so through _Vorbelegen.
    if (m_yPflicht && Y() == 0)
        melden(QStringLiteral("Maß Y fehlt."), true);
    if (LagerortNr() <= 0)
        melden(QStringLiteral("Bitte Lagerort auswählen."), true);
    const QString art = AuftragsArt();
    // A missing order type is overridable, and neither order check below runs for it.
    if (art.isEmpty())
        melden(QStringLiteral("Bitte Auftragsart auswählen."), false);
    try {
        // The existence query runs only when number and position are both given. Missing entries
        // can be overridden, but a pair that is not in AUFPOS blocks.
        if (art == QLatin1String("K")) {
            if (AuftragNr() == 0)
                melden(QStringLiteral("Bitte Auftragsnummer eingeben."), false);
            if (AufPos() == 0)
                melden(QStringLiteral("Auftragsposition fehlt."), false);
            else if (AuftragNr() != 0
                     && !wert(gebunden(ta_View),
                              QStringLiteral("select first 1 1 from AUFPOS where AUFTRAGNR = :AUFTRAGNR and AUFPOS = :AUFPOS"),
                              {{QStringLiteral("AUFTRAGNR"), AuftragNr()}, {QStringLiteral("AUFPOS"), AufPos()}})
                             .isValid())
                melden(QStringLiteral("Der Auftrag existiert nicht."), true);
        } else if (art == QLatin1String("T")) {
            // Stricter than for "K": the order number is mandatory here, and the position is not
            // checked.
            if (AuftragNr() == 0)
                melden(QStringLiteral("Bitte Auftragsnummer eingeben."), true);
            else if (!wert(gebunden(ta_View), QStringLiteral("select first 1 1 from TOPSAUFKOPF where AUFTRAGNR = :AUFTRAGNR"),
                           {{QStringLiteral("AUFTRAGNR"), AuftragNr()}})
                          .isValid())
                melden(QStringLiteral("Der Tops-Auftrag existiert nicht."), true);
        }
    } catch (const std::exception& e) {
        // If a lookup fails, the order could not be verified, so the dialog stays open without a
        // selection and the messages collected so far are dropped.
        _Fehlermeldung(QStringLiteral("TFMaterialRest.btnSpeichernClick()"),
                                    QStringLiteral("Problem beim Prüfen des Auftrags."), fehlerText(e), &e);
        return;
    }
    // One blocking message is enough; the overridable ones are listed with it, so the user sees
    // everything at once.
    if (sperrt) {
        mv::vcl::messageDlg(meldungen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!meldungen.isEmpty()
        && mv::vcl::messageDlg(meldungen + QStringLiteral("\r\n\r\nMöchten Sie den Materialrest trotzdem erzeugen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // Must come before the dialog ends: _Materialrest_Erzeugen judges the outcome by this
    // selection, not by the modal result.
    _Auswahl_Geben(this, TAuswahl(edtRestNr->text()));
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

// Takes back the selection, so that a caller reading it sees a cancelled dialog.
void TFMaterialRest::btnAbbrechenClick()
{
    _Auswahl_Zuruecknehmen(this);
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

// Both buttons work through their modal results alone, without click handlers. The entered text is
// not checked in this class.
TMaterialnummerNeu::TMaterialnummerNeu(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("MaterialnummerNeu"));
    setClassName(QStringLiteral("TMaterialnummerNeu"));
    setCaption(QStringLiteral("Neue Materialnummer"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kopf(QStringLiteral("Es wird ein neues Material mit der angegebenen Materialnummer erzeugt. Bitte "
                                          "bestätigen Sie die von Moltrevo vorgegebene Materialnummer oder geben Sie "
                                          "eine eigene Materialnummer ein."),
                           this));
    edtMaterialNr = new QLineEdit(this);
    edtMaterialNr->setObjectName(QStringLiteral("edtMaterialNr"));
    layout->addWidget(edtMaterialNr);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnOK = fensterbau::knopf(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);
    setModalResultButton(btnOK, mv::vcl::mrOk);
    setModalResultButton(btnAbbrechen, mv::vcl::mrCancel);
    setKeyPreview(true);
}

// Return, keypad Enter and Escape act like the two buttons. They are marked as handled so the
// focused control does not process them too. When the form is not modal there is no result to set,
// and the keys pass through.
void TMaterialnummerNeu::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (!isModal())
        return;
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        setModalResult(mv::vcl::mrOk);
        args.handled = true;
    } else if (args.key == Qt::Key_Escape) {
        setModalResult(mv::vcl::mrCancel);
        args.handled = true;
    }
}

// Two ways lead to the booking: given sizes or a quantity go straight to the service, otherwise
// the service proposes a remnant and the user completes it in the dialog.
TErgebnis<> _Materialrest_Erzeugen(T_dataMaterial& Dienst, const TMaterialRest& Vorgabe)
{
    // One value is enough to skip the dialog: X = 500 with Y = 0 and Menge = 0 is booked as given.
    if (Vorgabe.X != 0 || Vorgabe.Y != 0 || Vorgabe.Menge != 0)
        return Dienst._Rest_Erzeugen_Verbuchen(Vorgabe);
    const TErgebnis<TMaterialRest> vorschlag = Dienst._Rest_Vorschlagen(Vorgabe);
    // A failed proposal is returned as it is, before any dialog opens.
    if (!vorschlag)
        return vorschlag;
    TMaterialRest rest = vorschlag.wert();
    // The dialog has no owner, so it is deleted by hand below. QPointer turns null if the form is
    // destroyed while showModal runs; the empty selection then counts as cancelled, and the dialog
    // is not touched again.
    QPointer<TFMaterialRest> dialog = new TFMaterialRest(nullptr);
    dialog->_Vorbelegen(rest.NeueMaterialNr, rest.Bezeichnung, rest.YPflicht);
    dialog->showModal();
    const TAuswahl gewaehlt = dialog ? _Auswahl_Von(dialog) : TAuswahl();
    const bool abbruch = !gewaehlt.Gewaehlt || gewaehlt.Nummer.isEmpty();
    if (!abbruch) {
        // The entries are copied while the dialog still exists. They go on top of the proposal, so
        // fields the dialog does not supply keep the proposed values.
        rest.NeueMaterialNr = gewaehlt.Nummer.toInt();
        rest.X = dialog->X();
        rest.Y = dialog->Y();
        rest.Bezeichnung = dialog->Bezeichnung();
        rest.LagerortNr = dialog->LagerortNr();
        rest.Menge = dialog->Menge();
        // The three order fields are taken together or not at all. If the user confirmed type "K"
        // without an order number, that type is ignored and the proposal's order data stay.
        if (dialog->AuftragNr() != 0) {
            rest.AuftragNr = dialog->AuftragNr();
            rest.AufPos = dialog->AufPos();
            rest.AuftragsArt = dialog->AuftragsArt();
        }
    }
    delete dialog.data();
    // Cancelling has its own result, distinct from an error, and nothing has been booked at this
    // point.
    if (abbruch)
        return TErgebnis<>::Abgebrochen();
    return Dienst._Rest_Erzeugen_Verbuchen(rest);
}
