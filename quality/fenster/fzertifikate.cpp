/*
 * Shows one certificate at a time and keeps the stored values next to the edited ones. zeigen()
 * puts a record into the boxes and into m_aktuell, eingaben() reads the boxes back, and
 * Kopf_Geaendert() compares the two. Search, list, stepping and "Neu" first call Speichern() and
 * give up when it is refused, because loading another certificate overwrites the boxes. They then
 * go through laden() to the base, which calls Kopf_Laden(). Loeschen() shows the neighbour
 * directly and reports the new key itself.
 */
#include "quality/fenster/fzertifikate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/office/documents.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

TFZertifikate::TFZertifikate(QWidget* owner) : TFSatzfenster(owner), m_dienst(new T_dataZertifikate(this))
{
    Satz_Eigener_Kopf("TFZertifikate", "Zertifikate", "DOKUMENTE", "NUMMER");
    Speicherknoepfe_Aus();
    resize(640, 520);
    ip_Kopf->SetTitle(QStringLiteral("Verwaltung von Zertifikate"));
    ip_Kopf->SetCaption(
        QStringLiteral("Erfassung und Verwaltung von druckbaren Zertifikaten. Geben Sie die gewünschte Reportdatei an, "
                       "die das Zertifikat enthält. Optional kann das Zertifikat mit dem Fertigungsauftrag gedruckt "
                       "werden. Im Bereich Hinweis / Bemerikung können Sie einen internen Text hinterlegen."));
    ip_Kopf->setMinimumHeight(60);
    auto* felder = benannt(new QWidget(this), "pnl_Zertifikat");
    auto* haupt = new QVBoxLayout(felder);
    haupt->setContentsMargins(0, 0, 0, 0);

    auto* suche = new QHBoxLayout;
    suche->addWidget(new QLabel(QStringLiteral("Zertifikat-Nummer"), this));
    edt_ZertifikatNr = benannt(new QLineEdit(this), "edt_ZertifikatNr");
    edt_ZertifikatNr->setMaximumWidth(100);
    suche->addWidget(edt_ZertifikatNr);
    m_knoepfe = new TKnopfzeile(this, suche);
    btn_Liste = m_knoepfe->Knopf("btn_Liste", QStringLiteral("Liste F8"), [this] { Liste(); });
    btn_Aktualisieren = m_knoepfe->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { Aktualisieren(); });
    btn_Erster = m_knoepfe->Knopf("btn_Erster", QStringLiteral("|<"), [this] { Blaettern(0); }, QStringLiteral("Erster"));
    btn_Zurueck = m_knoepfe->Knopf("btn_Zurueck", QStringLiteral("<"), [this] { Blaettern(2); }, QStringLiteral("Zurück"));
    btn_Vor = m_knoepfe->Knopf("btn_Vor", QStringLiteral(">"), [this] { Blaettern(3); }, QStringLiteral("Vor"));
    btn_Letzter = m_knoepfe->Knopf("btn_Letzter", QStringLiteral(">|"), [this] { Blaettern(1); }, QStringLiteral("Letzter"));
    suche->addStretch(1);
    haupt->addLayout(suche);

    auto* stamm = benannt(new QGroupBox(QStringLiteral("Stammdaten"), this), "pnl_Stammdaten");
    auto* form = new QFormLayout(stamm);
    ed_DOKUBEZ = benannt(new QLineEdit(stamm), "ed_DOKUBEZ");
    ed_DOKUBEZ->setMaxLength(100);
    form->addRow(QStringLiteral("Bezeichnung"), ed_DOKUBEZ);
    auto* projekt = new QHBoxLayout;
    ed_DATEIPFAD = benannt(new QLineEdit(stamm), "ed_DATEIPFAD");
    // The path cannot be typed: a new one comes in through Datei_Setzen, which checks the report
    // folder first.
    ed_DATEIPFAD->setReadOnly(true);
    projekt->addWidget(ed_DATEIPFAD, 1);
    btn_DateiOeffnen = m_knoepfe->Knopf("btn_DateiOeffnen", QStringLiteral("..."), [this] {
        const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Dokument / Datei öffnen"),
                                                           Report_Verzeichnis,
                                                           QStringLiteral("Rave (*.rav);;Alle Dateien (*.*)"));
        if (!datei.isEmpty())
            Datei_Setzen(datei);
    }, QStringLiteral("Dokument / Datei öffnen"));
    projekt->addWidget(btn_DateiOeffnen);
    form->addRow(QStringLiteral("Projekt"), projekt);
    cb_REPORTNAME = benannt(new QComboBox(stamm), "cb_REPORTNAME");
    // The box is editable so that a stored report name can be shown before the names have been
    // read from the file.
    cb_REPORTNAME->setEditable(true);
    form->addRow(QStringLiteral("Name"), cb_REPORTNAME);
    cb_DRUCKEN_FA = benannt(new QCheckBox(QStringLiteral("Mit dem Fertigungsauftrag ausdrucken"), stamm), "cb_DRUCKEN_FA");
    form->addRow(QString(), cb_DRUCKEN_FA);
    haupt->addWidget(stamm);
    auto* hinweis = benannt(new QGroupBox(QStringLiteral("Hinweis / Bemerkung"), this), "pnl_Hinweis");
    auto* hl = new QVBoxLayout(hinweis);
    mem_HINWEISTEXT = benannt(new QPlainTextEdit(hinweis), "mem_HINWEISTEXT");
    hl->addWidget(mem_HINWEISTEXT);
    haupt->addWidget(hinweis, 1);

    auto* fuss = new QHBoxLayout;
    auto* aktionen = new TKnopfzeile(this, fuss);
    btn_Neu = m_knoepfe->Knopf("btn_Neu", QStringLiteral("Neu"), [this] { Neu(); });
    btn_Loeschen = m_knoepfe->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { Loeschen(); });
    btn_ReportBearbeiten = m_knoepfe->Knopf("btn_ReportBearbeiten", QStringLiteral("Report bearbeiten"),
                                            [this] { Report_Bearbeiten(); });
    btn_Speichern = m_knoepfe->Knopf("btn_Speichern", QStringLiteral("Speichern"), [this] { Speichern(); });
    // These buttons are created through m_knoepfe because zeigen() enables three of them through
    // it; the loop then places them in the bottom row.
    for (QPushButton* b : {btn_Neu, btn_Loeschen, btn_ReportBearbeiten, btn_Speichern})
        fuss->addWidget(b);
    fuss->addStretch(1);
    btn_Schliessen = aktionen->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });
    haupt->addLayout(fuss);
    Kopf_Einsetzen(felder);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(felder, 1);
    // Enter triggers the button through m_knoepfe and does not call Aktualisieren() itself, so
    // both take the same way.
    connect(edt_ZertifikatNr, &QLineEdit::returnPressed, this, [this] { m_knoepfe->Ausloesen(btn_Aktualisieren); });
    // the names of the file's reports when the box opens
    cb_REPORTNAME->installEventFilter(this);
}

TFZertifikate::~TFZertifikate() = default;

QList<TZertifikat> TFZertifikate::alle_Zertifikate()
{
    // a failure is shown; the window goes on without certificates
    const TErgebnis<QList<TZertifikat>> r = m_dienst->Zertifikate();
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataZertifikate.Zertifikate()"));
    return r.wertOder({});
}

void TFZertifikate::FormCreate()
{
    // rights, notices and a certificate handed by its number; else the first
    TFSatzfenster::FormCreate();
    if (Nummer() > 0)
        return;
    const QList<TZertifikat> alle = alle_Zertifikate();
    if (!alle.isEmpty())
        laden(alle.first().Nummer);
}

bool TFZertifikate::Kopf_Laden(const QString& Schluessel)
{
    // An empty key is a valid state: a default record with number 0 empties the boxes and locks
    // them.
    if (Schluessel.isEmpty()) {
        zeigen(TZertifikat());
        return true;
    }
    const int nr = Schluessel.toInt();
    // The list is read anew for this search. A failed read gives an empty list, so it ends in
    // false like a number that is gone.
    for (const TZertifikat& z : alle_Zertifikate())
        if (z.Nummer == nr) {
            zeigen(z);
            return true;
        }
    return false;
}

void TFZertifikate::Kopf_Verwerfen()
{
    // The edits are dropped by writing the last stored values over the boxes.
    zeigen(m_aktuell);
}

void TFZertifikate::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8) {
        // The key is set to 0 to mark it as used up before the list opens.
        args.key = 0;
        m_knoepfe->Ausloesen(btn_Liste);
        return;
    }
    TFSatzfenster::keyDown(args);
}

void TFZertifikate::zeigen(const TZertifikat& z)
{
    // m_aktuell is the baseline for Kopf_Geaendert() and has to match what the boxes are filled
    // with below; otherwise the window would count as edited right after loading.
    m_aktuell = z;
    const bool da = z.Nummer > 0;
    edt_ZertifikatNr->setText(da ? QString::number(z.Nummer) : QString());
    ed_DOKUBEZ->setText(z.Bezeichnung);
    ed_DATEIPFAD->setText(z.Dateipfad);
    // clear() also empties the edit text, so the stored name must be set after it. The file's own
    // names are not read here but when the box is pressed.
    cb_REPORTNAME->clear();
    cb_REPORTNAME->setEditText(z.Reportname);
    cb_DRUCKEN_FA->setChecked(z.DruckenFA);
    mem_HINWEISTEXT->setPlainText(z.Hinweistext);
    for (QWidget* w : std::initializer_list<QWidget*>{ed_DOKUBEZ, btn_DateiOeffnen, cb_REPORTNAME, cb_DRUCKEN_FA,
                                                      mem_HINWEISTEXT})
        w->setEnabled(da);
    for (QPushButton* b : {btn_Loeschen, btn_ReportBearbeiten, btn_Speichern})
        m_knoepfe->Freigeben(b, da);
}

TZertifikat TFZertifikate::eingaben() const
{
    // Starting from the stored record keeps the number and whatever else has no box in this
    // window.
    TZertifikat z = m_aktuell;
    z.Bezeichnung = ed_DOKUBEZ->text();
    z.Dateipfad = ed_DATEIPFAD->text();
    z.Reportname = cb_REPORTNAME->currentText();
    z.DruckenFA = cb_DRUCKEN_FA->isChecked();
    z.Hinweistext = mem_HINWEISTEXT->toPlainText();
    return z;
}

bool TFZertifikate::Kopf_Geaendert() const
{
    // Without a certificate there is nothing to save, so number 0 is not handed to the service by
    // a save.
    if (m_aktuell.Nummer <= 0)
        return false;
    const TZertifikat z = eingaben();
    return z.Bezeichnung != m_aktuell.Bezeichnung || z.Dateipfad != m_aktuell.Dateipfad
        || z.Reportname != m_aktuell.Reportname || z.DruckenFA != m_aktuell.DruckenFA
        || z.Hinweistext != m_aktuell.Hinweistext;
}

bool TFZertifikate::Kopf_Speichern()
{
    if (!Geaendert())
        return true;
    if (!_Ergebnis_Zeigen(m_dienst->Zertifikat_Speichern(eingaben()),
                          QStringLiteral("T_dataZertifikate.Zertifikat_Speichern()")))
        return false;
    // The saved values become the new baseline; without this the window would go on reporting
    // unsaved edits.
    m_aktuell = eingaben();
    return true;
}

void TFZertifikate::Aktualisieren()
{
    if (!Speichern())
        return;
    const QString text = edt_ZertifikatNr->text().trimmed();
    bool ok = false;
    const int nr = text.toInt(&ok);
    // Text such as "abc" leaves ok false and nothing is loaded; it gets the same message as an
    // unknown number, and the box returns to the shown certificate.
    if (ok && laden(nr))
        return;
    messageDlg(QStringLiteral("Das Zertifikat mit der Nummer \"") + text + QStringLiteral("\" ist nicht vorhanden!"),
               MsgType::Information, mv::vcl::mbOK);
    edt_ZertifikatNr->setText(m_aktuell.Nummer > 0 ? QString::number(m_aktuell.Nummer) : QString());
    edt_ZertifikatNr->selectAll();
}

void TFZertifikate::Liste()
{
    if (!Speichern())
        return;
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFZertifikate_Liste"), this, TFormularSchluessel());
    if (!f)
        return;
    // The property has to be set before the modal call, since the list runs and closes inside
    // _Auswahl_Modal.
    f->setProperty("Einzelauswahl", true);
    const TAuswahl a = _Auswahl_Modal(f);
    if (a.Gewaehlt && !a.Nummer.trimmed().isEmpty())
        laden(a.Nummer.trimmed().toInt());
}

void TFZertifikate::Neu()
{
    if (!Speichern())
        return;
    const TErgebnis<int> nr = m_dienst->Zertifikat_Neu();
    // The result is read with *nr after the check on the left has passed, so the order of the two
    // conditions matters.
    if (_Ergebnis_Zeigen(nr, QStringLiteral("T_dataZertifikate.Zertifikat_Neu()")) && laden(*nr))
        ed_DOKUBEZ->setFocus();
}

void TFZertifikate::Loeschen()
{
    if (m_aktuell.Nummer <= 0
        || messageDlg(QStringLiteral("Soll der Datensatz gelöscht werden?"), MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    const int nr = m_aktuell.Nummer;
    if (!_Ergebnis_Zeigen(m_dienst->Zertifikat_Loeschen(nr), QStringLiteral("T_dataZertifikate.Zertifikat_Loeschen()")))
        return;
    // the next one, else the one before
    const QList<TZertifikat> alle = alle_Zertifikate();
    TZertifikat danach;
    // Picks the neighbour from an ascending list: with 5 deleted from 3, 5, 8 the loop stops at 8;
    // with 8 deleted it ends on 5. An empty list leaves the default record with number 0.
    for (const TZertifikat& z : alle) {
        danach = z;
        if (z.Nummer > nr)
            break;
    }
    zeigen(danach);
    // zeigen() was called without Laden(), so the base has to be told which key is shown now, or
    // an empty one.
    Kopf_Gezeigt(danach.Nummer > 0 ? QString::number(danach.Nummer) : QString());
}

void TFZertifikate::Blaettern(int Richtung)
{
    if (!Speichern())
        return;
    const QList<TZertifikat> alle = alle_Zertifikate();
    if (alle.isEmpty())
        return;
    int i = 0;
    // Finds the first certificate whose number is not below the shown one. For 3, 5, 8 with 5
    // shown, i is 1; if 5 was deleted elsewhere, i is 1 too and points at 8.
    while (i < alle.size() && alle.at(i).Nummer < m_aktuell.Nummer)
        ++i;
    switch (Richtung) {
    case 0:
        i = 0;
        break;
    case 1:
        i = int(alle.size()) - 1;
        break;
    case 2:
        i = qMax(0, i - 1);
        break;
    default:
        // "Next" steps on just when the shown certificate is still in the list; if it is gone, i
        // already points at its successor. The limit below keeps the last one shown at the end.
        if (i < alle.size() && alle.at(i).Nummer == m_aktuell.Nummer)
            ++i;
        i = qMin(i, int(alle.size()) - 1);
        break;
    }
    laden(alle.at(i).Nummer);
}

void TFZertifikate::Datei_Setzen(const QString& Datei)
{
    if (m_aktuell.Nummer <= 0)
        return;
    if (!T_dataZertifikate::Im_Reportordner(Datei)) {
        messageDlg(T_dataZertifikate::Meldung_Nicht_Im_Reportordner(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    ed_DATEIPFAD->setText(Datei);
    // A report name belongs to its file, so it is emptied before namenLaden(), which would
    // otherwise carry the old name over.
    cb_REPORTNAME->clear();
    cb_REPORTNAME->setEditText(QString());
    namenLaden();
}

void TFZertifikate::namenLaden()
{
    const QString datei = ed_DATEIPFAD->text().trimmed();
    // The name is kept aside because clear() empties it, and because adding entries to an empty
    // box selects the first one.
    const QString name = cb_REPORTNAME->currentText();
    cb_REPORTNAME->clear();
    if (datei.isEmpty()) {
        messageDlg(QStringLiteral("Bitte Reportdatei angeben, aus die verfügbaren Reports angeboten werden sollen!"),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!QFileInfo::exists(datei)) {
        messageDlg(QStringLiteral("Die Reportdatei ") + datei + QStringLiteral("existiert nicht!"), MsgType::Error,
                   mv::vcl::mbOK);
        return;
    }
    cb_REPORTNAME->addItems(T_dataZertifikate::Reportnamen(datei));
    cb_REPORTNAME->setEditText(name);
}

void TFZertifikate::Report_Bearbeiten()
{
    const QString datei = ed_DATEIPFAD->text().trimmed();
    // Checked again here, as a path loaded from the record has not passed through Datei_Setzen.
    if (datei.isEmpty() || !T_dataZertifikate::Im_Reportordner(datei)) {
        messageDlg(T_dataZertifikate::Meldung_Nicht_Im_Reportordner(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (mv::office::openDocument(datei, {QStringLiteral("rav")}) != mv::office::OpenResult::Opened)
        messageDlg(QStringLiteral("Die Reportdatei ") + datei + QStringLiteral(" konnte nicht geöffnet werden."),
                   MsgType::Error, mv::vcl::mbOK);
}

bool TFZertifikate::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees the press before the box does, so the names are filled in by the time it
    // opens; the event is then passed on.
    if (o == cb_REPORTNAME && e->type() == QEvent::MouseButtonPress && cb_REPORTNAME->isEnabled())
        mv::vcl::guarded([this] { namenLaden(); });
    return TFSatzfenster::eventFilter(o, e);
}

bool TFZertifikate::closeQuery()
{
    // the edits are saved without a question, as on every step
    return Speichern() && TFSatzfenster::closeQuery();
}
