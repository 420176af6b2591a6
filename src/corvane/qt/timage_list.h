// An image list as a component of a form: a QObject, so that controls that
// show its pictures learn when it goes away.
#pragma once

#include <QObject>

#include "corvane/qt/qt_image_list.h"

namespace corvane {

class TImageList : public QObject, public QtImageList {
    Q_OBJECT

public:
    explicit TImageList(int width = 16, int height = 16, QObject* owner = nullptr)
        : QObject(owner), QtImageList(width, height) {}
};

}  // namespace corvane
