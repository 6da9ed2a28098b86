#pragma once
// A rich-text editor for one memo field that holds RTF: it shows the field
// of the current record as formatted text, puts the dataset into editing
// when the user types, and writes the text back as RTF when the dataset
// posts or the editor is left. Read-only, it only shows the field.
#include <QTextEdit>

#include "platform/vcl/dataaware.h"

class TDBRichEdit : public QTextEdit, public mv::vcl::DataAware {
    Q_OBJECT
public:
    explicit TDBRichEdit(QWidget* parent = nullptr);

    // the own read-only switch (the field and dataset may make it read-only too)
    void setNurLesen(bool an);
    // the editor's text as RTF
    QString rtf() const;
    // replaces the text by RTF (or plain text) as the user would: the
    // dataset is put into editing
    void setRtfText(const QString& rtf);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void feldZeigen();
    void feldSchreiben();
    void zustand();
    bool m_zeigen = false;
};
