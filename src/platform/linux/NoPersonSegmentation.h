#pragma once

#include "platform/PersonSegmentation.h"

// No person-segmentation model ships with the system's packages in a form
// its libraries can run, so the background blur reports itself unavailable.
// Looked at: Debian packages no TensorFlow Lite and no ONNX runtime, only
// OpenCV's DNN module (4.6), which reads neither TFLite files nor the
// custom operations of the selfie-segmentation models that npm packages
// ship as TFLite; the ONNX background-removal models on npm are general
// matting networks at 1024 × 1024, far too slow for live frames on a CPU;
// the body-segmentation packages fetch their weights from the web at run
// time.
class NoPersonSegmentation : public PersonSegmentation {
public:
    bool isAvailable() const override { return false; }
    QImage personMask(const QImage&) override { return {}; }
};
