/*
 * Refreshes the picture in order, since the view copies the rendered pixels.
 */
#include "mainwindow/picture_refresh.h"

#include "app/user_interface.h"
#include "image/render.h"
#include "mainwindow/view_geometry.h"

void RenderAndShowPicture() {
    RenderComposite();
    RebuildView();
    InvalidateView();
}
