#pragma once
// The one-line insert box above a program: fixed-pitch, completing from the
// window's list on every key release, selecting all of its text on a double
// click. Enter in it inserts its text into the program (the window connects
// that).

#include <QLineEdit>

namespace zentrik::gui {

class InsertBox : public QLineEdit {
    Q_OBJECT
public:
    explicit InsertBox(QString searchList, QWidget* parent = nullptr);
    const QString& searchList() const { return searchList_; }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString searchList_;
};

}  // namespace zentrik::gui
