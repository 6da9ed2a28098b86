/*
 * Takes a new password twice and closes with OK only when both entries agree after trimming.
 * Return leads from the first field to the confirmation and from there to the button, while an
 * event filter sends the focus back as long as the first field is blank. The accepted text is left
 * in NeuesPasswort for the caller to read after the form closes; nothing is stored or hashed here.
 */
#include "admin/login/fchangepasswort.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFChangePasswort::TFChangePasswort(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FChangePasswort"));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    const QString titel = QStringLiteral("Passwort ändern");
    setCaption(titel);

    lblTitel = new QLabel(titel, this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    QFont f = lblTitel->font();
    f.setBold(true);
    lblTitel->setFont(f);
    lblHinweis = new QLabel(
        QStringLiteral("Ändern Sie hier Ihr Passwort zur Anmeldung an Moltrevo. Bitte bestätigen Sie die Änderung "
                       "durch erneute Eingabe des neuen Passwortes. Leerzeichen am Anfang und Ende des neuen "
                       "Passwortes werden automatisch abgeschnitten. Das neue Passwort darf nicht leer sein."),
        this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblNeu = new QLabel(QStringLiteral("Neues Passwort"), this);
    lblNeu->setObjectName(QStringLiteral("lblNeu"));
    edNeuesPasswort = new QLineEdit(this);
    edNeuesPasswort->setObjectName(QStringLiteral("edNeuesPasswort"));
    edNeuesPasswort->setEchoMode(QLineEdit::Password);
    edNeuesPasswort->setToolTip(QStringLiteral("Bitte geben Sie Ihr neues Passwort ein."));
    lblNeu->setBuddy(edNeuesPasswort);
    lblBestaetigung = new QLabel(QStringLiteral("Passwortbestätigung"), this);
    lblBestaetigung->setObjectName(QStringLiteral("lblBestaetigung"));
    edPasswortBestaetigung = new QLineEdit(this);
    edPasswortBestaetigung->setObjectName(QStringLiteral("edPasswortBestaetigung"));
    edPasswortBestaetigung->setEchoMode(QLineEdit::Password);
    edPasswortBestaetigung->setToolTip(QStringLiteral("Bitte bestätigen Sie Ihr neues Passwort"));
    lblBestaetigung->setBuddy(edPasswortBestaetigung);
    btnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitel, lblHinweis, lblNeu, edNeuesPasswort, lblBestaetigung,
                                                      edPasswortBestaetigung, btnUebernehmen, btnAbbrechen})
        layout->addWidget(w);

    setCancelButton(btnAbbrechen);
    setModalResultButton(btnAbbrechen, mv::vcl::mrCancel);
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { uebernehmen(); });
    // Return on a blank entry does nothing, so the focus stays where the input is missing.
    connect(edNeuesPasswort, &QLineEdit::returnPressed, this, [this] {
        if (!edNeuesPasswort->text().trimmed().isEmpty())
            edPasswortBestaetigung->setFocus();
    });
    // Going through the button's click keeps uebernehmen as the single place where the entries are
    // compared.
    connect(edPasswortBestaetigung, &QLineEdit::returnPressed, this, [this] {
        if (btnUebernehmen->isEnabled())
            btnUebernehmen->click();
    });
    // Focus events go to the line edit itself, so the form sees them only as its event filter.
    edPasswortBestaetigung->installEventFilter(this);
    edNeuesPasswort->setFocus();
}

bool TFChangePasswort::eventFilter(QObject* watched, QEvent* event)
{
    // Catches every way into the confirmation field, such as Tab or the mouse, not just Return.
    // The event is not swallowed: it still goes to the base class, and the focus moves on from
    // there.
    if (watched == edPasswortBestaetigung && event->type() == QEvent::FocusIn
        && edNeuesPasswort->text().trimmed().isEmpty())
        edNeuesPasswort->setFocus();
    return mv::vcl::Form::eventFilter(watched, event);
}

void TFChangePasswort::uebernehmen()
{
    const QString neu = edNeuesPasswort->text().trimmed();
    // Only outer blanks are ignored: "abc " and " abc" agree as "abc", but "Abc" and "abc" differ.
    // On a mismatch the form stays open with both entries unchanged.
    if (neu.isEmpty() || neu != edPasswortBestaetigung->text().trimmed())
        return;
    // Set before the modal result, so a caller that sees mrOk finds the value in place.
    NeuesPasswort = neu;
    setModalResult(mv::vcl::mrOk);
}
