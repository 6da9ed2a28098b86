#include "documents/filing/fenster/fdokunotiz.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

using fensterbau::benannt;

TFDokuNotiz::TFDokuNotiz(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDokuNotiz"));
    setClassName(QStringLiteral("TFDokuNotiz"));
    setCaption(QStringLiteral("Hinweistext bearbeiten"));
    auto* v = new QVBoxLayout(this);
    auto* format = new QHBoxLayout;
    const auto schalter = [this, format](const char* name, const QString& text, const QString& hinweis) {
        QPushButton* b = fensterbau::knopfInZeile(this, format, name, text, hinweis);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnFett = schalter("btnFett", QStringLiteral("F"), QStringLiteral("Fett"));
    btnKursiv = schalter("btnKursiv", QStringLiteral("K"), QStringLiteral("Kursiv"));
    btnUnterstrichen = schalter("btnUnterstrichen", QStringLiteral("U"), QStringLiteral("Unterstrichen"));
    format->addStretch();
    v->addLayout(format);
    edText = benannt(new QTextEdit(this), "edText");
    edText->setAcceptRichText(true);
    v->addWidget(edText, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnUebernehmen = fensterbau::knopfInZeile(this, unten, "btnUebernehmen", QStringLiteral("Übernehmen"));
    btnAbbrechen = fensterbau::knopfInZeile(this, unten, "btnAbbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(unten);
    setCancelButton(btnAbbrechen);
    resize(600, 420);

    // a switch formats the selection (or what is typed next) and shows the
    // format at the cursor
    const auto formatieren = [this](QPushButton* b, auto setzen) {
        connect(b, &QPushButton::clicked, this, [this, setzen](bool an) {
            QTextCharFormat f;
            setzen(f, an);
            edText->mergeCurrentCharFormat(f);
            edText->setFocus();
        });
    };
    formatieren(btnFett, [](QTextCharFormat& f, bool an) { f.setFontWeight(an ? QFont::Bold : QFont::Normal); });
    formatieren(btnKursiv, [](QTextCharFormat& f, bool an) { f.setFontItalic(an); });
    formatieren(btnUnterstrichen, [](QTextCharFormat& f, bool an) { f.setFontUnderline(an); });
    connect(edText, &QTextEdit::currentCharFormatChanged, this, [this] { formatAnzeigen(); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrOk);
        close();
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

void TFDokuNotiz::_Text_Setzen(const QString& Html)
{
    edText->setHtml(Html);
    edText->moveCursor(QTextCursor::End);
    formatAnzeigen();
}

QString TFDokuNotiz::Text() const
{
    return edText->toPlainText().trimmed().isEmpty() ? QString() : edText->toHtml();
}

void TFDokuNotiz::formatAnzeigen()
{
    const QTextCharFormat f = edText->currentCharFormat();
    btnFett->setChecked(f.fontWeight() >= QFont::Bold);
    btnKursiv->setChecked(f.fontItalic());
    btnUnterstrichen->setChecked(f.fontUnderline());
}

bool _Notiz_Im_Editor(QWidget* Owner, QTextEdit* Notiz)
{
    if (!Notiz || Notiz->isReadOnly() || !Notiz->isEnabled())
        return false;
    TFDokuNotiz f(Owner);
    f._Text_Setzen(Notiz->toHtml());
    if (f.showModal() != mv::vcl::mrOk)
        return false;
    Notiz->setHtml(f.Text());
    return true;
}
