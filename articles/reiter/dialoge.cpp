/*
 * Edits a text or asks for a copy's number, each in a small dialog that can run modally or
 * free-standing. The text dialog stacks two editors: a memo bound to a dataset field, where
 * accepting posts and cancelling cancels the dataset's edit, and a plain text box whose result is
 * kept in Bearbeitungstext. The two _Textdialog functions create that dialog by class name, set it
 * up, show it modally and free it through a local holder. The copy dialog takes its labels and
 * input limits from a mode and deposits the number as its choice before closing.
 */
#include "articles/reiter/dialoge.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "articles/reiter/reiterdienste.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

// --- TFArtikelbez -----------------------------------------------------------------

TFArtikelbez::TFArtikelbez(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikelbez"));
    setClassName(QStringLiteral("TFArtikelbez"));
    setCaption(QStringLiteral("FArtikelbez"));
    setKeyPreview(true);
    resize(620, 420);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("<Titel>"), QString(), 40);
    v->addWidget(ip_Kopf);
    ip_Bezeichung = benannt(new QGroupBox(this), "ip_Bezeichung");
    auto* b = new QVBoxLayout(ip_Bezeichung);
    stk_Text = benannt(new QStackedWidget(ip_Bezeichung), "stk_Text");
    dbm_Text = benannt(new mv::vcl::DBMemo(stk_Text), "dbm_Text");
    mem_Text = benannt(new QPlainTextEdit(stk_Text), "mem_Text");
    stk_Text->addWidget(dbm_Text);
    stk_Text->addWidget(mem_Text);
    b->addWidget(stk_Text);
    v->addWidget(ip_Bezeichung, 1);
    ds_Text = new mv::db::DataSource(this);
    ds_Text->setObjectName(QStringLiteral("ds_Text"));
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    // Has to come after both editors are in the stack, because it switches the visible page.
    _Set_Modus(0);
}

TFArtikelbez::~TFArtikelbez() = default;

void TFArtikelbez::_Set_Caption(const QString& Text)
{
    setCaption(Text);
}

void TFArtikelbez::_Set_Titel(const QString& Text)
{
    ip_Kopf->SetTitle(Text);
}

void TFArtikelbez::_Set_Hinweistext(const QString&)
{
    // Built from the form's caption, so _Set_Caption must have run first: with the caption
    // "Bezeichnung" the header reads "Bearbeiten Sie hier die Bezeichnung."
    ip_Kopf->SetCaption(QStringLiteral("Bearbeiten Sie hier die ") + caption() + QLatin1Char('.'));
}

void TFArtikelbez::_Set_Bezeichnung(const QString& Text)
{
    ip_Bezeichung->setTitle(Text);
}

void TFArtikelbez::_Set_Modus(int Modus)
{
    // Any value other than 1 falls back to the bound memo, so 2 or -1 gives mode 0 and m_modus
    // never holds anything but 0 or 1.
    m_modus = Modus == 1 ? 1 : 0;
    stk_Text->setCurrentWidget(m_modus == 0 ? static_cast<QWidget*>(dbm_Text) : mem_Text);
}

void TFArtikelbez::_Set_Text(const QString& Text)
{
    // Bearbeitungstext gets the start value at once; typing changes only the editor, and text()
    // keeps answering the start value until Uebernehmen copies the editor's content.
    Bearbeitungstext = Text;
    mem_Text->setPlainText(Text);
}

void TFArtikelbez::_Set_Datenfeld(QObject* DataSet, const QString& Feld)
{
    // An object that is not a dataset casts to nullptr, which leaves the source, and so the memo,
    // without data.
    ds_Text->setDataSet(qobject_cast<mv::db::DataSet*>(DataSet));
    dbm_Text->bind(ds_Text, Feld);
}

void TFArtikelbez::einrichten(const TTextdialog& Dialog)
{
    // The caption is set before the hint text, which reads it back.
    _Set_Caption(Dialog.Titel);
    _Set_Titel(Dialog.Titel);
    _Set_Hinweistext(Dialog.Titel);
    _Set_Bezeichnung(Dialog.Bezeichnung);
    // For read-only texts this leaves Abbrechen as the only button in the row.
    btn_Uebernehmen->setVisible(!Dialog.NurLesen);
}

void TFArtikelbez::Feld_Einrichten(const TTextdialog& Dialog, mv::db::DataSet* DataSet, const QString& Feld)
{
    einrichten(Dialog);
    _Set_Modus(0);
    _Set_Datenfeld(DataSet, Feld);
    // The bound memo is disabled as a whole, whereas Text_Einrichten only makes its editor
    // read-only, so free text can still be selected and copied.
    dbm_Text->setEnabled(!Dialog.NurLesen);
}

void TFArtikelbez::Text_Einrichten(const TTextdialog& Dialog, const QString& Text)
{
    einrichten(Dialog);
    _Set_Modus(1);
    _Set_Text(Text);
    mem_Text->setReadOnly(Dialog.NurLesen);
}

void TFArtikelbez::Uebernehmen()
{
    // Posts only when an edit is under way; an unchanged record still answers mrOk. The post comes
    // before the modal result, so if it throws, the result is not set and the dialog does not
    // close as accepted.
    if (m_modus == 0) {
        if (auto* d = ds_Text->dataSet(); d && d->isEditing())
            d->post();
    } else {
        Bearbeitungstext = mem_Text->toPlainText();
    }
    setModalResult(mv::vcl::mrOk);
    // The modal result ends only a modal run; a free-standing window has to be closed explicitly.
    if (!isModal())
        close();
}

void TFArtikelbez::Abbrechen()
{
    if (m_modus == 0) {
        if (auto* d = ds_Text->dataSet(); d && d->isEditing())
            d->cancel();
    } else {
        // The marker lets a reader of text() tell a cancelled dialog from a text that was emptied
        // on purpose.
        Bearbeitungstext = QStringLiteral("#NULL#");
    }
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}

namespace {

// the text dialog of the register, freed when the caller is done with it
struct Textdialog {
    // When the class is not registered, both pointers stay null and the callers treat the dialog
    // as cancelled. The form is kept apart from the cast result, so that a form of another type is
    // still freed although dialog is null.
    explicit Textdialog(QWidget* Besitzer)
    {
        const QString klasse = QStringLiteral("TFArtikelbez");
        if (!Formularregister().vorhanden(klasse)) {
            _Nicht_Enthalten_Melden(klasse);
            return;
        }
        form = Formularregister().erzeugen(klasse, Besitzer);
        dialog = qobject_cast<TFArtikelbez*>(form);
    }
    ~Textdialog()
    {
        if (form)
            form->free();
    }
    // Copying is ruled out because two holders would free the same form twice.
    Textdialog(const Textdialog&) = delete;
    Textdialog& operator=(const Textdialog&) = delete;

    mv::vcl::Form* form = nullptr;
    TFArtikelbez* dialog = nullptr;
};

} // namespace

bool _Textdialog_Feld(QWidget* Besitzer, const TTextdialog& Dialog, mv::db::DataSet& DataSet, const QString& Feld)
{
    Textdialog d(Besitzer);
    if (!d.dialog)
        return false;
    // The memo works directly on the caller's dataset, which therefore has to stay alive and on
    // its record until showModal returns.
    d.dialog->Feld_Einrichten(Dialog, &DataSet, Feld);
    return d.dialog->showModal() == mv::vcl::mrOk;
}

std::optional<QString> _Textdialog_Text(QWidget* Besitzer, const TTextdialog& Dialog, const QString& Text)
{
    Textdialog d(Besitzer);
    if (!d.dialog)
        return std::nullopt;
    d.dialog->Text_Einrichten(Dialog, Text);
    if (d.dialog->showModal() != mv::vcl::mrOk)
        return std::nullopt;
    // The text is copied into the result before the holder's destructor frees the dialog.
    return d.dialog->text();
}

void TFArtikelbez::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Key preview, switched on in the constructor, brings the keys here before the focused editor
    // gets them. Only the Ctrl bit is tested, so Ctrl+Shift+S accepts as well.
    if (args.modifiers & Qt::ControlModifier) {
        if (args.key == Qt::Key_S) {
            args.key = 0;
            Uebernehmen();
            return;
        }
        if (args.key == Qt::Key_A) {
            args.key = 0;
            if (m_modus == 0)
                dbm_Text->selectAll();
            else
                mem_Text->selectAll();
            return;
        }
    }
    TFQuorForm_MV::keyDown(args);
}

// --- TFKopieName -------------------------------------------------------------------

TFKopieName::TFKopieName(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKopieName"));
    setClassName(QStringLiteral("TFKopieName"));
    setCaption(QStringLiteral("Kopieren von Objekte"));
    resize(420, 230);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Kopieren von Objekte"),
                               QStringLiteral("Geben Sie nachfolgend die Daten für die Kopie des Objekts an."), 40);
    v->addWidget(ip_Kopf);
    Label1 = benannt(new QLabel(QStringLiteral("Das aktuelle Teil wird dupliziert."), this), "Label1");
    Label2 = benannt(new QLabel(QStringLiteral("Welche Teile-Nr soll die neue Kopie erhalten ?"), this), "Label2");
    Label3 = benannt(new QLabel(QStringLiteral("neue Teile-&Nr. der Kopie:"), this), "Label3");
    ed_Nummer = benannt(new QLineEdit(this), "ed_Nummer");
    ed_Nummer->setMaxLength(40);
    // With the buddy set, the ampersand in the label makes Alt+N jump to the number field.
    Label3->setBuddy(ed_Nummer);
    v->addWidget(Label1);
    v->addWidget(Label2);
    auto* z = new QHBoxLayout;
    z->addWidget(Label3);
    z->addWidget(ed_Nummer, 1);
    v->addLayout(z);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_OK = fensterbau::knopf(this, QStringLiteral("btn_OK"), QStringLiteral("OK"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_OK);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setDefaultButton(btn_OK);
    setCancelButton(btn_Abbrechen);
    connect(btn_OK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFKopieName::~TFKopieName() = default;

void TFKopieName::_Set_Modus(int Modus)
{
    const auto t = artikelreiter::kopieTexte(Modus);
    if (!t)
        return;
    setCaption(t->caption);
    Label1->setText(t->label1);
    Label2->setText(t->label2);
    Label3->setText(t->label3);
    setNurZiffern(t->nurZiffern);
}

void TFKopieName::setNurZiffern(bool on)
{
    NurZiffern = on;
    static const QRegularExpression ziffern(QStringLiteral("\\d*"));
    // The pattern must match the whole input: "123" passes, "12a" cannot be typed. Empty input
    // matches too, so OK() has to check for it. The edit is the validator's parent and frees it;
    // nullptr lifts the limit.
    ed_Nummer->setValidator(on ? new QRegularExpressionValidator(ziffern, ed_Nummer) : nullptr);
}

void TFKopieName::OK()
{
    const auto nummer = artikelreiter::kopieNummer(ed_Nummer->text());
    if (!nummer) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie die neue Nummer für die Kopie an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        // Returning without a modal result keeps the dialog open for another try.
        return;
    }
    // The choice is deposited before the modal result, so it is in place when the caller's
    // showModal returns.
    _Auswahl_Geben(this, TAuswahl(*nummer));
    setModalResult(mv::vcl::mrOk);
    if (!isModal())
        close();
}

void TFKopieName::Abbrechen()
{
    // Withdraws the choice first, so a cancelled dialog leaves no number for the caller to pick
    // up.
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}
