/*
 * Builds the window for one filed document and moves its data between the fields and the filing
 * module T_dataDoku. _Dokument_Laden with a number and _Neu_Anzeigen without one both go through
 * Laden to Kopf_Laden, which reads the stored document or fills in the defaults. Kopf_Speichern
 * gathers the fields into a TDokument, stores it, emits gespeichert with the number and closes the
 * window. Folder and name of the file live in m_dateiPfad and m_dateiName; the edit field just
 * shows them joined. The Vorgabe values of a new document must be set before _Neu_Anzeigen, which
 * copies them into the fields.
 */
#include "documents/filing/fenster/fdokudetail.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/bereichszugriff.h"
#include "documents/filing/daten/datadoku.h"
#include "documents/filing/fenster/fdokunotiz.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFDokuDetail::TFDokuDetail(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Eigener_Kopf("TFDokuDetail", "Dokument", "DOKUMENTE", "NUMMER");
    auto* felder = benannt(new QWidget(this), "pnl_Dokument");
    auto* v = new QVBoxLayout(felder);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QLabel(QStringLiteral("Erfassen und verwalten Sie hier Dokumente, Notizen oder andere "
                                           "Informationen. Unter Hinweistext geben Sie eine kurze Beschreibung an. "
                                           "Alternativ kann auch ein Dokumentenverzeichnis aus der Dokumentenablage "
                                           "verknüpft werden. Zum Löschen eines Dokumentes verwenden Sie bitte die "
                                           "Dokumentenübersicht."),
                            felder);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* f = new QFormLayout;
    auto* datei = new QHBoxLayout;
    edDatei = benannt(new QLineEdit(this), "edDatei");
    edDatei->setReadOnly(true);
    btnDatei = fensterbau::knopf(this, QStringLiteral("btnDatei"), QStringLiteral("..."));
    btnDatei->setToolTip(QStringLiteral("Datei auswählen"));
    btnOeffnen = fensterbau::knopf(this, QStringLiteral("btnOeffnen"), QStringLiteral("Dokument öffnen"));
    datei->addWidget(edDatei, 1);
    datei->addWidget(btnDatei);
    datei->addWidget(btnOeffnen);
    f->addRow(QStringLiteral("Datei"), datei);
    edBezeichnung = benannt(new QLineEdit(this), "edBezeichnung");
    edBezeichnung->setMaxLength(100);
    f->addRow(QStringLiteral("Bezeichnung"), edBezeichnung);
    dtAblage = benannt(new QDateEdit(this), "dtAblage");
    dtAblage->setCalendarPopup(true);
    f->addRow(QStringLiteral("Ablage-Datum"), dtAblage);
    lblPosition = new QLabel(QStringLiteral("Position"), this);
    edPosition = benannt(new QLineEdit(this), "edPosition");
    f->addRow(lblPosition, edPosition);
    cbDokuart = benannt(new QComboBox(this), "cbDokuart");
    f->addRow(QStringLiteral("Dokumentenart"), cbDokuart);
    auto* typen = benannt(new QGroupBox(QStringLiteral(" Typen "), this), "rgTyp");
    auto* th = new QHBoxLayout(typen);
    rbEingang = benannt(new QRadioButton(QStringLiteral("Eingang"), typen), "rbEingang");
    rbAusgang = benannt(new QRadioButton(QStringLiteral("Ausgang"), typen), "rbAusgang");
    rbIntern = benannt(new QRadioButton(QStringLiteral("Intern"), typen), "rbIntern");
    for (QRadioButton* r : {rbEingang, rbAusgang, rbIntern})
        th->addWidget(r);
    f->addRow(QStringLiteral("Dokumenttyp"), typen);
    lblRubrik = benannt(new QLabel(this), "lblRubrik");
    lblID = benannt(new QLabel(this), "lblID");
    lblRubrikKz = benannt(new QLabel(this), "lblRubrikKz");
    lblAbgelegt = benannt(new QLabel(this), "lblAbgelegt");
    f->addRow(QStringLiteral("Rubrik"), lblRubrik);
    f->addRow(QStringLiteral("ID"), lblID);
    f->addRow(QStringLiteral("Rubrik-Kz."), lblRubrikKz);
    f->addRow(QStringLiteral("Abgelegt von"), lblAbgelegt);
    mmHinweis = benannt(new QTextEdit(this), "mmHinweis");
    mmHinweis->installEventFilter(this);
    auto* hinweis = new QHBoxLayout;
    hinweis->addWidget(mmHinweis, 1);
    btnHinweis = fensterbau::knopfInZeile(this, hinweis, "btnHinweis", QStringLiteral("..."),
                                          QStringLiteral("Text im Editor bearbeiten"));
    hinweis->setAlignment(btnHinweis, Qt::AlignTop);
    f->addRow(QStringLiteral("Hinweistext"), hinweis);
    v->addLayout(f);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnSchliessen = fensterbau::knopfInZeile(this, unten, "btnSchliessen", QStringLiteral("Schließen"));
    btnSpeichern = fensterbau::knopfInZeile(this, unten, "btnSpeichern", QStringLiteral("Speichern"));
    v->addLayout(unten);
    Kopf_Einsetzen(felder);
    Speicherknoepfe_Aus();

    // the kinds in number order, each with its picture
    if (T_dataDoku* d = doku()) {
        QList<QByteArray> bilder;
        const TErgebnis<QStringList> gelesen = d->_DokuArten_Liste(&bilder);
        _Ergebnis_Zeigen(gelesen, QStringLiteral("_dataDoku._DokuArten_Liste"));
        const QStringList arten = gelesen.wertOder({});
        for (qsizetype i = 0; i < arten.size(); ++i) {
            const QString& z = arten[i];
            // An entry holds the title before its first tab and the number after its last comma:
            // "Brief", a tab and "x,7" become the item "Brief" with the data 7. Without a tab the
            // index is -1, and left(-1) keeps the whole text.
            const qsizetype tab = z.indexOf(QLatin1Char('\t'));
            const qsizetype komma = z.lastIndexOf(QLatin1Char(','));
            QPixmap p;
            // value(i) yields empty bytes when there are fewer pictures than kinds; the item then
            // has an empty icon.
            p.loadFromData(bilder.value(i));
            cbDokuart->addItem(QIcon(p), z.left(tab), z.mid(komma + 1).toInt());
        }
    }
    // A combo box selects its first item by itself as soon as one is added. Without this line a
    // new document would silently get the first kind; Kopf_Speichern turns the index -1 into the
    // kind 0.
    cbDokuart->setCurrentIndex(-1);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    connect(btnHinweis, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Notiz_Im_Editor(this, mmHinweis); }); });
    connect(btnOeffnen, &QPushButton::clicked, this, [this] {
        if (T_dataDoku* d = doku())
            _Ergebnis_Zeigen(d->_Datei_Oeffnen(edDatei->text()));
    });
    connect(btnDatei, &QPushButton::clicked, this, [this] {
        // The dialog starts in the folder of the present file. If there is none, the filing path
        // of the chosen kind is used, and without a kind the start folder stays empty.
        QString start = m_dateiPfad;
        if (start.trimmed().isEmpty() && cbDokuart->currentIndex() >= 0 && doku()) {
            const TErgebnis<TDokuArtDaten> art = doku()->_Get_DokuArtDaten(cbDokuart->currentData().toInt());
            _Ergebnis_Zeigen(art, QStringLiteral("_dataDoku._Get_DokuArtDaten"));
            start = art.wertOder(TDokuArtDaten()).AblagePfad;
        }
        const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Datei öffnen"), start);
        if (!datei.isEmpty())
            _Datei_Setzen(datei);
    });
    // No file name is set yet, so this disables the open button until _Datei_Setzen or
    // _Dokument_Lesen brings one.
    oeffnenErlauben();
}

bool TFDokuDetail::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    // The key press goes to the focused note field, not to the window, hence the filter on
    // mmHinweis. Returning true keeps the editor from handling F2 as well.
    if (Objekt == mmHinweis && Ereignis->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(Ereignis)->key() == Qt::Key_F2) {
        mv::vcl::guarded([this] { _Notiz_Im_Editor(this, mmHinweis); });
        return true;
    }
    return TFSatzfenster::eventFilter(Objekt, Ereignis);
}

// Null when the module is missing or of another type, so the result has to be tested before use.
T_dataDoku* TFDokuDetail::doku() const
{
    return qobject_cast<T_dataDoku*>(_Bereichsmodul(QStringLiteral("T_dataDoku")));
}

void TFDokuDetail::oeffnenErlauben()
{
    // The stored name decides, not the text in edDatei. A name of blanks counts as none: such a
    // document is a note without a file to open.
    btnOeffnen->setEnabled(!m_dateiName.trimmed().isEmpty());
}

// Empty when none of the three buttons is checked; after a refused save Kopf_Speichern takes that
// as the sign to put the focus on the type.
QString TFDokuDetail::typ() const
{
    return rbEingang->isChecked() ? QStringLiteral("E")
           : rbAusgang->isChecked() ? QStringLiteral("A")
           : rbIntern->isChecked()  ? QStringLiteral("I")
                                    : QString();
}

void TFDokuDetail::_Position_Erlauben(bool Erlaubt)
{
    lblPosition->setEnabled(Erlaubt);
    edPosition->setEnabled(Erlaubt);
}

void TFDokuDetail::_Neu_Anzeigen()
{
    Laden(QString());
}

// For a new document m_nummer goes back to 0 and only date, type, position and ID are filled. The
// folder labels are left to the opener, which sets them after _Neu_Anzeigen.
bool TFDokuDetail::Kopf_Laden(const QString& Schluessel)
{
    if (!Schluessel.isEmpty())
        return _Dokument_Lesen(Schluessel.toInt());
    Neu = true;
    m_nummer = 0;
    dtAblage->setDate(QDate::currentDate());
    rbEingang->setChecked(true);
    edPosition->setText(VorgabePos);
    lblID->setText(VorgabeDokuId);
    return true;
}

void TFDokuDetail::_Datei_Setzen(const QString& Datei)
{
    const QFileInfo i(Datei);
    // absolutePath() ends without a slash, but path and name are joined elsewhere without a
    // separator. "/ablage/brief.pdf" is therefore kept as "/ablage/" and "brief.pdf".
    m_dateiPfad = i.absolutePath() + QLatin1Char('/');
    m_dateiName = i.fileName();
    edDatei->setText(m_dateiPfad + m_dateiName);
    oeffnenErlauben();
}

bool TFDokuDetail::_Dokument_Laden(int Nummer)
{
    return Laden(QString::number(Nummer));
}

bool TFDokuDetail::_Dokument_Lesen(int Nummer)
{
    T_dataDoku* d = doku();
    if (!d)
        return false;
    // The read comes before the first field is touched, so after a failure the window still shows
    // what it held.
    const TErgebnis<TDokument> r = d->_Dokument_Lesen(Nummer);
    if (!r) {
        _Ergebnis_Zeigen(r, QStringLiteral("TFDokuDetail._Dokument_Laden"));
        return false;
    }
    Neu = false;
    m_nummer = Nummer;
    m_dateiPfad = r->DateiPfad;
    m_dateiName = r->DateiName;
    edDatei->setText(m_dateiPfad + m_dateiName);
    edBezeichnung->setText(r->DokuBez);
    dtAblage->setDate(r->DatumAblage.date());
    edPosition->setText(r->Pos);
    cbDokuart->setCurrentIndex(cbDokuart->findData(r->DokuArtNr));
    rbEingang->setChecked(r->Typ == QLatin1String("E"));
    rbAusgang->setChecked(r->Typ == QLatin1String("A"));
    rbIntern->setChecked(r->Typ == QLatin1String("I"));
    lblRubrik->setText(r->RubrikBez);
    lblID->setText(r->DokuId);
    lblRubrikKz->setText(r->RubrikIdKz);
    lblAbgelegt->setText(r->Bearbeiter);
    mmHinweis->setHtml(r->HinweisText);
    // Kopf_Speichern takes form, folder and ID from the Vorgabe fields for existing documents too.
    // Without these lines a save would write the opener's defaults over the document's own
    // assignment.
    VorgabeFormularNr = r->FormularNr;
    VorgabeRubrikNr = r->RubrikNr;
    VorgabeDokuId = r->DokuId;
    oeffnenErlauben();
    return true;
}

bool TFDokuDetail::BtSpeichernClick()
{
    return Speichern();
}

bool TFDokuDetail::Kopf_Speichern()
{
    T_dataDoku* d = doku();
    if (!d)
        return false;
    edBezeichnung->setText(edBezeichnung->text().trimmed());
    TDokument dok;
    // The number 0 asks for a new document; the number it was given comes back in the result and
    // is kept in m_nummer below.
    dok.Nummer = Neu ? 0 : m_nummer;
    dok.FormularNr = VorgabeFormularNr;
    dok.RubrikNr = VorgabeRubrikNr;
    dok.DokuId = VorgabeDokuId;
    dok.DokuBez = edBezeichnung->text();
    dok.DateiName = m_dateiName;
    dok.DateiPfad = m_dateiPfad;
    dok.Typ = typ();
    dok.DokuArtNr = cbDokuart->currentIndex() >= 0 ? cbDokuart->currentData().toInt() : 0;
    dok.Pos = edPosition->text();
    // toHtml() returns a full HTML frame even for an empty editor. Testing the plain text stores a
    // note of nothing but blanks as an empty string.
    dok.HinweisText = mmHinweis->toPlainText().trimmed().isEmpty() ? QString() : mmHinweis->toHtml();
    const TErgebnis<int> r = d->_Dokument_Speichern(dok);
    if (!r) {
        _Ergebnis_Zeigen(r, QStringLiteral("TFDokuDetail.Speichern"));
        if (dok.Typ.isEmpty())
            rbEingang->setFocus();
        return false;
    }
    // Number and state are updated before the signal goes out, so a slot that asks Nummer() or Neu
    // already sees a stored document.
    m_nummer = *r;
    Neu = false;
    Kopf_Gezeigt(QString::number(m_nummer));
    // Emitted before close(), so that listeners such as the archive's tree react while the window
    // is still open.
    emit gespeichert(m_nummer);
    close();
    return true;
}
