#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace tallyloom {

// A multi-line text field that grows with its text from `minLines` to `maxLines` visible lines
// and scrolls beyond. Tab moves the focus on, as in the one-line fields around it.
class GrowingTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    GrowingTextEdit(const QString& placeholder, int minLines, int maxLines, QWidget* parent = nullptr);

    // Replaces the text only when it differs, so the cursor stays where the user left it.
    void setTextIfDifferent(const QString& text);
    int visibleLines() const { return visibleLines_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the text (not setTextIfDifferent).
    void textEdited(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    int heightForLines(int lines) const;

    int minLines_;
    int maxLines_;
    int visibleLines_;
    bool settingText_ = false;
};

} // namespace tallyloom
