/*
 * Shows a page in a QTextBrowser and keeps an editable address box in step with it. An address
 * typed or passed in goes through Navigieren to the browser, and the browser's sourceChanged
 * signal comes back to navigiert, which updates the box. Links and the two history buttons act on
 * the browser directly and reach the box by that same signal.
 */
#include "interfaces/tops/fenster/fhtmlviewer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

using fensterbau::benannt;

TfHTML_Viewer::TfHTML_Viewer(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("fHTML_Viewer"));
    setClassName(QStringLiteral("TfHTML_Viewer"));
    setCaption(QStringLiteral("HTML-Viewer"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    btnZurueck = fensterbau::knopf(this, QStringLiteral("btnZurueck"), QStringLiteral("Zurück"));
    btnVorwaerts = fensterbau::knopf(this, QStringLiteral("btnVorwaerts"), QStringLiteral("Vorwärts"));
    cbAdresse = benannt(new QComboBox(this), "cbAdresse");
    cbAdresse->setEditable(true);
    // Return would otherwise make the combo box add the typed text itself; navigiert adds the
    // entries instead, in the form the browser reports.
    cbAdresse->setInsertPolicy(QComboBox::NoInsert);
    btnBeenden = fensterbau::knopf(this, QStringLiteral("btnBeenden"), QStringLiteral("Beenden"));
    oben->addWidget(btnZurueck);
    oben->addWidget(btnVorwaerts);
    oben->addWidget(cbAdresse, 1);
    oben->addWidget(btnBeenden);
    v->addLayout(oben);
    WebBrowser1 = benannt(new QTextBrowser(this), "WebBrowser1");
    WebBrowser1->setOpenLinks(true);
    v->addWidget(WebBrowser1, 1);
    resize(900, 700);

    connect(btnZurueck, &QPushButton::clicked, WebBrowser1, &QTextBrowser::backward);
    connect(btnVorwaerts, &QPushButton::clicked, WebBrowser1, &QTextBrowser::forward);
    connect(btnBeenden, &QPushButton::clicked, this, [this] { close(); });
    connect(cbAdresse->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        Navigieren(cbAdresse->currentText().trimmed());
        WebBrowser1->setFocus();
    });
    connect(WebBrowser1, &QTextBrowser::sourceChanged, this, &TfHTML_Viewer::navigiert);
}

void TfHTML_Viewer::Navigieren(const QString& Adresse)
{
    // An absolute path becomes a file URL, since the drive letter of a Windows path would
    // otherwise read as a URL scheme. Other input goes through fromUserInput, which can complete a
    // missing scheme.
    const QUrl url = QFileInfo(Adresse).isAbsolute() ? QUrl::fromLocalFile(Adresse) : QUrl::fromUserInput(Adresse);
    WebBrowser1->setSource(url);
}

void TfHTML_Viewer::navigiert(const QUrl& Adresse)
{
    const QString text = Adresse.isLocalFile() ? Adresse.toLocalFile() : Adresse.toString();
    // findText gives -1 when nothing matches. MatchFixedString compares the whole text without
    // regard to case, so A.HTM does not join a.htm as a second entry.
    if (cbAdresse->findText(text, Qt::MatchFixedString) < 0)
        cbAdresse->addItem(text);
    // Setting the text from code does not emit returnPressed, so this starts no second navigation.
    cbAdresse->setEditText(text);
}
