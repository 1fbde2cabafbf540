#pragma once

#include <QWidget>

class QLabel;

namespace capture {

// The area that shows a device's live picture: black while nothing runs. The source puts
// its video widget inside, named "video", when a device first starts (making one without a
// capture backend ends the program); the view keeps it filling the area.
class VideoView : public QWidget {
    Q_OBJECT
  public:
    explicit VideoView(QWidget* parent = nullptr);

    // The source's video widget filling the view, if one was put there; shown while `live`.
    QWidget* video() const;
    void setLive(bool live);
    bool isLive() const;

    // A line for the person in the middle of the area, over the black, where no picture shows;
    // an empty one takes it away.
    void setMessage(const QString& text);
    QString message() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* m_message = nullptr; // made with the first message
};

} // namespace capture
