// Corvane on Qt: a tree list control whose rows are cells of markup under a
// resizable header. This header brings all a program needs:
//
//   TCorvane                     the control (a QWidget): nodes, columns,
//                                header settings, link events and signals
//   TColumnItem, TColumnCollection, THeaderSettings, TCVHeader
//   TImageList                   pictures for "idx:" sources and node images
//   DrawMarkup, Canvas, QtCanvas the renderer, for markup outside the control
//   MarkupToPlainText            a markup text without its tags
//   SetErrorReporter             where errors of painting and loading go
//   LinkTargetUrl, OpenLinkTarget  what a click on a link opens, and opening it
//   LinkHintText                 a link's target cut for a hint or status bar
#pragma once

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_hint.h"
#include "corvane/qt/control/column_item.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/control/cv_header.h"
#include "corvane/qt/control/events.h"
#include "corvane/qt/control/header_settings.h"
#include "corvane/qt/link_target.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_image_list.h"
#include "corvane/qt/timage_list.h"
#include "corvane/renderer/canvas.h"
#include "corvane/renderer/color.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/font.h"
#include "corvane/renderer/plain_text.h"
