/*
 * Builds the window for a new or renamed folder and passes its inputs to T_dataDoku, which does
 * the storing. The caller fills the public fields before the window is shown, because doShow
 * copies Verzeichnis into the edit and the click handlers read the other fields straight from the
 * object. Übernehmen closes the window only when BtUebernehmenClick answers true. The two
 * directory buttons call the module at once and do not wait for Übernehmen.
 */
#include "documents/filing/fenster/fdoku_new_folder.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/bereichszugriff.h"
#include "documents/filing/daten/datadoku.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFDoku_New_Folder::TFDoku_New_Folder(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDoku_New_Folder"));
    setClassName(QStringLiteral("TFDoku_New_Folder"));
    setCaption(QStringLiteral("Neues Verzeichnis"));
    auto* v = new QVBoxLayout(this);
    lblTitel = benannt(new QLabel(this), "lblTitel");
    v->addWidget(lblTitel);
    v->addWidget(new QLabel(QStringLiteral("Ordnername"), this));
    edName = benannt(new QLineEdit(this), "edName");
    edName->setMaxLength(40);
    v->addWidget(edName);
    // Both buttons get the group box as parent, which makes them exclude each other within their
    // own box only. The default is set before the toggled handler below is connected, so it
    // triggers nothing.
    auto gruppe = [this, v](QGroupBox*& g, QRadioButton*& a, QRadioButton*& b, const char* name, const char* na,
                            const char* nb, const QString& titel) {
        g = benannt(new QGroupBox(titel, this), name);
        auto* h = new QHBoxLayout(g);
        a = benannt(new QRadioButton(QStringLiteral("öffentlich"), g), na);
        b = benannt(new QRadioButton(QStringLiteral("zugeordnet"), g), nb);
        h->addWidget(a);
        h->addWidget(b);
        a->setChecked(true);
        v->addWidget(g);
    };
    gruppe(gbOrdner, rbOrdnerOeffentlich, rbOrdnerZugeordnet, "gbOrdner", "rbOrdnerOeffentlich", "rbOrdnerZugeordnet",
           QStringLiteral(" Ordner "));
    gruppe(gbDokumente, rbDokumenteOeffentlich, rbDokumenteZugeordnet, "gbDokumente", "rbDokumenteOeffentlich",
           "rbDokumenteZugeordnet", QStringLiteral(" Dokumente "));
    auto* pnl = benannt(new QGroupBox(QStringLiteral("Zugeordnetes Verzeichnis auf dem Laufwerk"), this), "pnlVerzeichnis");
    auto* ph = new QHBoxLayout(pnl);
    edVerzeichnis = benannt(new QLineEdit(pnl), "edVerzeichnis");
    edVerzeichnis->setReadOnly(true);
    btnVerzeichnisWaehlen = fensterbau::knopf(pnl, QStringLiteral("btnVerzeichnisWaehlen"), QStringLiteral("..."));
    btnVerzeichnisEntfernen = fensterbau::knopf(pnl, QStringLiteral("btnVerzeichnisEntfernen"), QStringLiteral("X"));
    ph->addWidget(edVerzeichnis, 1);
    ph->addWidget(btnVerzeichnisWaehlen);
    ph->addWidget(btnVerzeichnisEntfernen);
    v->addWidget(pnl);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnUebernehmen = fensterbau::knopfInZeile(this, unten, "btnUebernehmen", QStringLiteral("Übernehmen"));
    btnAbbrechen = fensterbau::knopfInZeile(this, unten, "btnAbbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    // textChanged fires on a change only, so the state for the empty name must be set by hand
    // once.
    btnUebernehmen->setEnabled(false);
    setCancelButton(btnAbbrechen);
    connect(edName, &QLineEdit::textChanged, this, [this](const QString& t) { btnUebernehmen->setEnabled(!t.isEmpty()); });
    // toggled also fires when the button is switched off: going back to "öffentlich" resets the
    // documents to "öffentlich" and unlocks their box. A public folder thus leaves the documents
    // free to choose, a "zugeordnet" one does not.
    connect(rbOrdnerZugeordnet, &QRadioButton::toggled, this, [this](bool an) {
        // a folder kept for the record keeps its documents per record
        if (an)
            rbDokumenteZugeordnet->setChecked(true);
        else
            rbDokumenteOeffentlich->setChecked(true);
        gbDokumente->setEnabled(!an);
    });
    // A false answer leaves the window open with the inputs intact, so the user can change the
    // name and try again.
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (BtUebernehmenClick()) {
                setModalResult(mv::vcl::mrOk);
                close();
            }
        });
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    connect(btnVerzeichnisWaehlen, &QPushButton::clicked, this, [this] {
        // Qt gives an empty string when the user cancels; the present link then stays untouched.
        const QString o = QFileDialog::getExistingDirectory(this, QStringLiteral("Verzeichnis auswählen"), Verzeichnis);
        if (!o.isEmpty())
            mv::vcl::guarded([this, o] { _Verzeichnis_Zuordnen(o); });
    });
    connect(btnVerzeichnisEntfernen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { BtVerzeichnisEntfernenClick(); }); });
}

// qobject_cast gives null for a null pointer or an object of another class, so the callers test
// the result before use.
T_dataDoku* TFDoku_New_Folder::doku() const
{
    return qobject_cast<T_dataDoku*>(_Bereichsmodul(QStringLiteral("T_dataDoku")));
}

// The title line is built from caption(), so a different caption has to be set before showing.
// Clearing a filled name fires textChanged and thereby disables Übernehmen again.
void TFDoku_New_Folder::doShow()
{
    TFQuorForm_MV::doShow();
    lblTitel->setText(QStringLiteral("Dokumentenarchiv: ") + caption());
    edVerzeichnis->setText(Verzeichnis);
    edName->clear();
    edName->setFocus();
}

// Checking the button runs the toggled handler when the state changes, so the documents follow by
// themselves. With (true, true) both boxes end up locked on "zugeordnet"; Gesperrt itself acts on
// gbOrdner only.
void TFDoku_New_Folder::_Ordner_Zugeordnet(bool Zugeordnet, bool Gesperrt)
{
    (Zugeordnet ? rbOrdnerZugeordnet : rbOrdnerOeffentlich)->setChecked(true);
    gbOrdner->setEnabled(!Gesperrt);
}

bool TFDoku_New_Folder::BtUebernehmenClick()
{
    T_dataDoku* d = doku();
    if (!d)
        return false;
    // Renaming needs only the folder's number, the name and the directory; the radio buttons are
    // not read on this way.
    if (!Neu) {
        return _Ergebnis_Zeigen(d->_Ordner_Aendern(RubrikNr, edName->text(), Verzeichnis));
    }
    TNeuerOrdner o;
    o.FormularNr = FormularNr;
    o.ElternRubrikNr = ElternRubrikNr;
    o.Name = edName->text();
    o.Muster = Muster;
    o.OrdnerDokuId = OrdnerDokuId;
    o.Verzeichnis = Verzeichnis;
    o.OrdnerZugeordnet = rbOrdnerZugeordnet->isChecked();
    o.DokumenteZugeordnet = rbDokumenteZugeordnet->isChecked();
    const TErgebnis<int> r = d->_Ordner_Anlegen(o);
    if (!r)
        return _Ergebnis_Zeigen(r, QStringLiteral("TFDoku_New_Folder.Uebernehmen"));
    // Written only after success, so NeueRubrikNr keeps 0 until a folder was created here;
    // renaming leaves it alone.
    m_neu = *r;
    return true;
}

bool TFDoku_New_Folder::_Verzeichnis_Zuordnen(const QString& Ordner)
{
    // The link belongs to the parent folder and ElternDokuId, not to the folder being created. The
    // edit changes only after the module has accepted the link.
    T_dataDoku* d = doku();
    if (!d || !_Ergebnis_Zeigen(d->_Verzeichnis_Zuordnen(ElternRubrikNr, ElternDokuId, Ordner)))
        return false;
    edVerzeichnis->setText(Ordner);
    return true;
}

bool TFDoku_New_Folder::BtVerzeichnisEntfernenClick()
{
    // The module is tested first, so the user is not asked when nothing could be done.
    T_dataDoku* d = doku();
    if (!d
        || mv::vcl::messageDlg(QStringLiteral("Soll die Zuordnung von der Festplatte zu diesem Verzeichnis gelöscht werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return false;
    // The result holds two answers: !r is a failed call, which is shown and leaves the edit as it
    // is, while *r is the module's own yes or no, handed on to the caller.
    const TErgebnis<bool> r = d->_Verzeichnis_Entfernen(ElternRubrikNr, ElternDokuId);
    if (!r)
        return _Ergebnis_Zeigen(r);
    edVerzeichnis->clear();
    return *r;
}
