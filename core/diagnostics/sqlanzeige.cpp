/*
 * Lets the user see an SQL statement and decide whether it runs. _SQL_Anzeigen returns true at
 * once when its switch is off; otherwise it creates the viewer, fills in the statement, waits for
 * the modal dialog to end and turns its result into a bool. The statement itself is not executed
 * here, and the caller has to act on the answer. A highlighter attached to the memo's document
 * colours the text as soon as it is set.
 */
#include "core/diagnostics/sqlanzeige.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"

namespace {

// SQL words in bold blue, texts in green, comments in grey
class SqlFarben : public QSyntaxHighlighter {
public:
    explicit SqlFarben(QTextDocument* doc) : QSyntaxHighlighter(doc)
    {
        m_wort.setForeground(QColor(0, 0, 160));
        m_wort.setFontWeight(QFont::Bold);
        m_text.setForeground(QColor(0, 128, 0));
        m_kommentar.setForeground(QColor(128, 128, 128));
        m_kommentar.setFontItalic(true);
        m_parameter.setForeground(QColor(128, 0, 128));
    }

protected:
    void highlightBlock(const QString& zeile) override
    {
        // The expressions are static, so they are compiled once and not for every line. The word
        // boundaries keep longer names plain: "ORDER" is coloured, "ORDERS" and "order_id" are
        // not.
        static const QRegularExpression woerter(
            QStringLiteral("\\b(select|from|where|and|or|not|in|is|null|like|between|order|group|by|having|"
                           "insert|into|values|update|set|delete|join|left|right|inner|outer|on|as|distinct|"
                           "first|skip|union|all|exists|case|when|then|else|end|execute|procedure|returning|"
                           "asc|desc|count|sum|min|max|avg|cast|coalesce|upper|containing|starting|with)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // A letter or underscore must follow the colon, so ":VON" is a parameter but the ":30" in
        // "10:30" is not.
        static const QRegularExpression parameter(QStringLiteral(":[A-Za-z_][A-Za-z0-9_$]*"));
        static const QRegularExpression texte(QStringLiteral("'[^']*'"));
        static const QRegularExpression kommentar(QStringLiteral("--.*$|/\\*.*\\*/"));
        // The order of the list matters, because a later setFormat replaces an earlier one on the
        // same characters. In 'this and that' the word "and" first turns blue and then green with
        // the whole text; comments come last and override the rest.
        for (const auto& [muster, format] :
             {std::pair{&woerter, &m_wort}, {&parameter, &m_parameter}, {&texte, &m_text}, {&kommentar, &m_kommentar}}) {
            auto it = muster->globalMatch(zeile);
            while (it.hasNext()) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), *format);
            }
        }
    }

private:
    QTextCharFormat m_wort, m_text, m_kommentar, m_parameter;
};

} // namespace

TFSQL_Text_Viewer::TFSQL_Text_Viewer(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSQL_Text_Viewer"));
    setCaption(QStringLiteral("SQL-Anzeige"));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    zDesignCategoryName = QStringLiteral("STANDARD");
    zQuorFormSave = smSize;
    resize(720, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ipKopf = new mv::comp::TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("SQL-Anzeige zur Laufzeit"));
    ipKopf->SetSideTitle(QStringLiteral("I N F O"));
    ipKopf->SetCaption(QStringLiteral("Anzeige der derzeit ausgeführten SQL. Diese Anzeige wird zur Laufzeit im ggf. "
                                      "Rahmen des Supports aktiviert. Eine Anzeige im Normalbetrieb der Anwendung "
                                      "ist nicht erforderlich."));
    ipKopf->SetPanelHeight(90);
    layout->addWidget(ipKopf);

    mo_SQL = new QPlainTextEdit(this);
    mo_SQL->setObjectName(QStringLiteral("mo_SQL"));
    mo_SQL->setFrameShape(QFrame::NoFrame);
    mo_SQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont schrift(QStringLiteral("Courier New"));
    // The hint and the fixed pitch steer Qt to another monospaced font on systems without Courier
    // New, so that aligned statements stay aligned.
    schrift.setStyleHint(QFont::Monospace);
    schrift.setFixedPitch(true);
    schrift.setPointSize(10);
    mo_SQL->setFont(schrift);
    // The document is the highlighter's parent and deletes it, so no pointer is kept.
    new SqlFarben(mo_SQL->document());
    layout->addWidget(mo_SQL, 1);

    auto* knopfzeile = new QWidget(this);
    knopfzeile->setObjectName(QStringLiteral("pnl_Knoepfe"));
    auto* kl = new QHBoxLayout(knopfzeile);
    kl->setContentsMargins(8, 6, 8, 6);
    kl->addStretch(1);
    btn_Fortsetzen = new QPushButton(QStringLiteral("SQL fortsetzen"), knopfzeile);
    btn_Fortsetzen->setObjectName(QStringLiteral("btn_Fortsetzen"));
    btn_Abbrechen = new QPushButton(QStringLiteral("SQL abbrechen"), knopfzeile);
    btn_Abbrechen->setObjectName(QStringLiteral("btn_Abbrechen"));
    kl->addWidget(btn_Fortsetzen);
    kl->addWidget(btn_Abbrechen);
    layout->addWidget(knopfzeile);

    // The two results must stay different, since _SQL_Anzeigen takes mrOk alone as consent.
    setModalResultButton(btn_Fortsetzen, mv::vcl::mrOk);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrAbort);
    setDefaultButton(btn_Fortsetzen);
    setCancelButton(btn_Abbrechen);
}

void TFSQL_Text_Viewer::FormCreate()
{
    // Empties the memo, so a statement has to be set after this has run; _SQL_Anzeigen does so
    // once createForm has returned.
    mo_SQL->clear();
}

bool _SQL_Anzeigen(bool schalter, const QString& sql)
{
    if (!schalter)
        return true;
    auto* viewer = mv::vcl::createForm<TFSQL_Text_Viewer>();
    viewer->mo_SQL->setPlainText(sql);
    const int ergebnis = viewer->showModal();
    viewer->free();
    // Any result other than mrOk counts as an abort, not just the one from btn_Abbrechen.
    return ergebnis == mv::vcl::mrOk;
}
