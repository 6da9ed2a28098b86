/*
 * Provides a rich-text editor for the letter and a second window that drives it. Fields live in
 * the letter's document as named anchors, so the document itself is the only list of the fields in
 * use. The caller sets Neu, Knoten and DokuId and then calls _Vorbereiten, which creates the
 * letter window; before that, inserting and saving return without effect. Saving checks the name,
 * writes the file, has T_dataDoku file it and then emits abgelegt with the number it got.
 */
#include "documents/filing/fenster/fdoku_vorlage.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/bereichszugriff.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// --- the letter ---------------------------------------------------------------------------

TfDoku_Vorlage::TfDoku_Vorlage(QWidget* owner) : TFQuorForm(owner)
{
    setObjectName(QStringLiteral("fDoku_Vorlage"));
    setClassName(QStringLiteral("TfDoku_Vorlage"));
    setCaption(QStringLiteral("Serienbrief erstellen"));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    auto* v = new QVBoxLayout(this);
    edText = benannt(new QTextEdit(this), "edText");
    edText->setAcceptRichText(true);
    v->addWidget(edText);
    resize(700, 800);
}

// Walks the blocks and, within each, the fragments, which are runs of text with one format. Text
// without an anchor adds nothing. A field formatted in two ways consists of two fragments and
// gives its name twice, so the list is good for "is it taken", not for counting.
QStringList TfDoku_Vorlage::Feldnamen() const
{
    QStringList l;
    for (QTextBlock b = edText->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                l << it.fragment().charFormat().anchorNames();
    return l;
}

QString TfDoku_Vorlage::Feld_Einfuegen(const QString& Feld)
{
    // The names are read afresh from the letter, so a field the user has deleted no longer counts
    // as taken. Inserting ORT twice shows "<ORT>" both times; only the anchor names tell the two
    // apart.
    const QString name = T_dataDoku::_Feldname_Neu(Feldnamen(), Feld);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorNames({name});
    f.setBackground(QColor(0xE0, 0xE0, 0xE0));
    // textCursor hands out a copy: insertText changes the document at once and replaces a
    // selection, but the new position and typing format reach the editor only through
    // setTextCursor below.
    QTextCursor c = edText->textCursor();
    c.insertText(QLatin1Char('<') + Feld + QLatin1Char('>'), f);
    // what is typed after the field is plain text again
    c.setCharFormat(QTextCharFormat());
    edText->setTextCursor(c);
    return name;
}

bool TfDoku_Vorlage::Speichern(const QString& Datei, QString* Fehler)
{
    // The format is named outright, so the writer does not derive it from the ending of the file
    // name.
    QTextDocumentWriter w(Datei, "odf");
    if (w.write(edText->document()))
        return true;
    // The error text is optional for the caller, and the writer may have no device to ask, hence
    // both tests.
    if (Fehler)
        *Fehler = w.device() ? w.device()->errorString() : QString();
    return false;
}

// --- the field window ------------------------------------------------------------------------

TfDoku_Felder::TfDoku_Felder(QWidget* owner) : TFQuorForm(owner)
{
    setObjectName(QStringLiteral("fDoku_Felder"));
    setClassName(QStringLiteral("TfDoku_Felder"));
    setCaption(QStringLiteral("Seriendruckfelder"));
    setFormStyle(mv::vcl::FormStyle::StayOnTop);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Verfügbare Felder"), this));
    lbFelder = benannt(new QListWidget(this), "lbFelder");
    v->addWidget(lbFelder);
    btnFeldEinfuegen = fensterbau::knopf(this, QStringLiteral("btnFeldEinfuegen"), QStringLiteral("Feld einfügen"));
    btnFeldEinfuegen->setEnabled(false);
    v->addWidget(btnFeldEinfuegen);
    v->addWidget(new QLabel(QStringLiteral("Dokumentbezeichnung:"), this));
    edBezeichnung = benannt(new QLineEdit(this), "edBezeichnung");
    v->addWidget(edBezeichnung);
    auto* typ = benannt(new QGroupBox(QStringLiteral(" Typ: "), this), "rgTyp");
    auto* th = new QHBoxLayout(typ);
    rbEingang = benannt(new QRadioButton(QStringLiteral("Eingang"), typ), "rbEingang");
    rbAusgang = benannt(new QRadioButton(QStringLiteral("Ausgang"), typ), "rbAusgang");
    rbIntern = benannt(new QRadioButton(QStringLiteral("intern"), typ), "rbIntern");
    for (QRadioButton* r : {rbEingang, rbAusgang, rbIntern})
        th->addWidget(r);
    rbIntern->setChecked(true);
    v->addWidget(typ);
    auto* unten = new QHBoxLayout;
    btnSpeichern = fensterbau::knopfInZeile(this, unten, "btnSpeichern", QStringLiteral("Speichern"));
    btnSchliessen = fensterbau::knopfInZeile(this, unten, "btnSchliessen", QStringLiteral("Schließen"));
    v->addLayout(unten);
    // The row is -1 when nothing is current, for example after the list was cleared, so the button
    // works only with a field chosen.
    connect(lbFelder, &QListWidget::currentRowChanged, this, [this](int r) { btnFeldEinfuegen->setEnabled(r >= 0); });
    connect(btnFeldEinfuegen, &QPushButton::clicked, this, [this] { BtFeldEinfuegenClick(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtSpeichernClick(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

// the letter window is a child: it goes with the field window
TfDoku_Felder::~TfDoku_Felder() = default;

// Null without the module: the field list then stays empty and saving returns false before it
// checks anything.
T_dataDoku* TfDoku_Felder::doku() const
{
    return qobject_cast<T_dataDoku*>(_Bereichsmodul(QStringLiteral("T_dataDoku")));
}

void TfDoku_Felder::_Vorbereiten()
{
    const QString ordner = T_dataDoku::_Vorlagen_Ordner();
    // mkpath also answers true for a folder that already exists, so only a real failure throws,
    // and nothing in the window has changed by then.
    if (!QDir().mkpath(ordner))
        throw std::runtime_error(("Verzeichnis " + ordner + " kann nicht erstellt werden").toStdString());
    edBezeichnung->setReadOnly(!Neu);
    if (Neu)
        edBezeichnung->setText(T_dataDoku::_Vorlage_Vorschlag(ordner));
    lbFelder->clear();
    if (T_dataDoku* d = doku()) {
        // A failed read is reported, but wertOder then gives an empty list and the letter window
        // still opens.
        const TErgebnis<QStringList> felder = d->_Serienbrief_Felder(Knoten.FormularNr);
        _Ergebnis_Zeigen(felder, QStringLiteral("TfDoku_Felder._Serienbrief_Felder"));
        lbFelder->addItems(felder.wertOder({}));
    }
    // The QPointer turns null when the letter window is destroyed, so a new one is made only then;
    // otherwise a repeated call shows the same window with its text. Qt::Window makes it a
    // top-level window although it has a parent.
    if (!m_vorlage) {
        m_vorlage = new TfDoku_Vorlage(this);
        m_vorlage->setWindowFlag(Qt::Window);
    }
    m_vorlage->show();
}

void TfDoku_Felder::BtFeldEinfuegenClick()
{
    QListWidgetItem* i = lbFelder->currentItem();
    if (!i || !m_vorlage)
        return;
    m_vorlage->Feld_Einfuegen(i->text());
}

// The checks run before anything is written, and the file is written before it is filed, so no
// entry is made for a letter that could not be saved.
bool TfDoku_Felder::BtSpeichernClick()
{
    T_dataDoku* d = doku();
    if (!d || !m_vorlage)
        return false;
    const QString name = edBezeichnung->text().trimmed();
    if (name.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte dem Dokument eine Bezeichnung geben!"), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        edBezeichnung->setFocus();
        return false;
    }
    // the name is a file name in the template folder, never a path
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))) {
        mv::vcl::messageDlg(QStringLiteral("Die Bezeichnung darf keinen Pfad enthalten."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        edBezeichnung->setFocus();
        return false;
    }
    // Of the dots only a leading one is refused above: "Brief 1.2" passes and becomes "Brief
    // 1.2.odt", while "Post/Brief" is turned away. The folder is put in front without a separator,
    // so _Vorlagen_Ordner has to end with one.
    const QString dateiname = name + QStringLiteral(".odt");
    const QString datei = T_dataDoku::_Vorlagen_Ordner() + dateiname;
    // An existing file is not overwritten; the user has to pick another name.
    if (QFileInfo::exists(datei)) {
        mv::vcl::messageDlg(QStringLiteral("Ein Dokument mit dem Namen ") + name + QStringLiteral(" bereits vorhanden!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        edBezeichnung->setFocus();
        return false;
    }
    QString fehler;
    if (!m_vorlage->Speichern(datei, &fehler)) {
        mv::vcl::messageDlg(QStringLiteral("Die Vorlage konnte nicht gespeichert werden.\r\n") + fehler,
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    // "I" is also the fallback when neither of the first two buttons is checked.
    const QString typ = rbEingang->isChecked() ? QStringLiteral("E") : rbAusgang->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const TErgebnis<int> r = d->_Vorlage_Ablegen(Knoten, DokuId, name, dateiname, typ);
    if (!r)
        return _Ergebnis_Zeigen(r, QStringLiteral("TfDoku_Felder.Speichern"));
    // Sent only after both steps worked, so a receiver can rely on the file and its number.
    emit abgelegt(*r);
    return true;
}
