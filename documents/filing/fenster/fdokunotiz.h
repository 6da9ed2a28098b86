#pragma once
// TFDokuNotiz ("Hinweistext bearbeiten"): the note of a filed document in a
// larger rich-text editor of its own, with bold, italic and underline.
// Shown modally; "Übernehmen" answers OK and the caller takes Text(),
// "Abbrechen" leaves the note as it was.
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTextEdit;

class TFDokuNotiz : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFDokuNotiz(QWidget* owner = nullptr);

    void _Text_Setzen(const QString& Html);
    // the note as rich text (empty when it holds no text)
    QString Text() const;

    QTextEdit* edText;
    QPushButton* btnFett;
    QPushButton* btnKursiv;
    QPushButton* btnUnterstrichen;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;

private:
    void formatAnzeigen();
};

// The note control's editor: the note of `Notiz` edited in TFDokuNotiz and
// taken over on OK. True when it was taken over.
bool _Notiz_Im_Editor(QWidget* Owner, QTextEdit* Notiz);
