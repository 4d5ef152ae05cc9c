/*
 * Draws a textured rectangle whose shader output is summed with the pixels already in the target.
 * The node owns a material, the material hands the scene graph its shader, and the shader fills
 * the uniforms, binds the texture and sets the blend factors. setRect writes the vertices and
 * reads the texture back from the material, so the material has to be set first, as the
 * constructor does.
 */
#include "views/AdditiveImageNode.h"

#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <cstring>

namespace {

class AdditiveMaterial : public QSGMaterial {
public:
    explicit AdditiveMaterial(QSGTexture* texture) : texture(texture) { setFlag(Blending); }

    QSGMaterialType* type() const override {
        // The renderer tells materials apart by this address, so all instances have to return the
        // same object.
        static QSGMaterialType type;
        return &type;
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
    int compare(const QSGMaterial* other) const override {
        // Equal keys let the renderer batch nodes that share a texture. It compares only materials
        // of one type, which is what makes the cast valid.
        const qint64 a = texture->comparisonKey();
        const qint64 b = static_cast<const AdditiveMaterial*>(other)->texture->comparisonKey();
        return a == b ? 0 : (a < b ? -1 : 1);
    }

    QSGTexture* texture;
};

class AdditiveShader : public QSGMaterialShader {
public:
    AdditiveShader() {
        setShaderFileName(VertexStage, QStringLiteral(":/shaders/additive.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/shaders/additive.frag.qsb"));
        // Without this flag the scene graph does not call updateGraphicsPipelineState, and the
        // blend factors set there would not apply.
        setFlag(UpdatesGraphicsPipelineState);
    }

    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        // std140: the matrix, then the opacity.
        QByteArray* buffer = state.uniformData();
        bool changed = false;
        if (state.isMatrixDirty()) {
            // The matrix is 16 floats of 4 bytes, 64 in all, so the opacity starts at byte 64.
            std::memcpy(buffer->data(), state.combinedMatrix().constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, sizeof opacity);
            changed = true;
        }
        return changed;
    }

    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture,
                            QSGMaterial* newMaterial, QSGMaterial*) override {
        if (binding != 1) return;
        QSGTexture* source = static_cast<AdditiveMaterial*>(newMaterial)->texture;
        // Queues the texture's pending uploads, which have to be recorded before a draw samples
        // it.
        source->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = source;
    }

    bool updateGraphicsPipelineState(RenderState&, GraphicsPipelineState* ps, QSGMaterial*,
                                     QSGMaterial*) override {
        ps->blendEnable = true;
        // With both factors at one the sum is source plus destination: 0.6 over 0.5 gives 1.1,
        // which a normalised target stores as 1.
        ps->srcColor = GraphicsPipelineState::One;
        ps->dstColor = GraphicsPipelineState::One;
        return true;
    }
};

QSGMaterialShader* AdditiveMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new AdditiveShader;
}

}  // namespace

AdditiveImageNode::AdditiveImageNode(QSGTexture* texture)
    : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4) {
    setGeometry(&m_geometry);
    setMaterial(new AdditiveMaterial(texture));
    // The node deletes the material. The geometry is a member, so OwnsGeometry must stay unset.
    setFlag(OwnsMaterial);
}

void AdditiveImageNode::setRect(const QRectF& rect) {
    if (rect == m_rect) return;
    m_rect = rect;
    auto* material = static_cast<AdditiveMaterial*>(this->material());
    // The sub-rectangle is less than the full 0 to 1 range when the texture sits in an atlas.
    QSGGeometry::updateTexturedRectGeometry(&m_geometry, rect,
                                            material->texture->normalizedTextureSubRect());
    markDirty(DirtyGeometry);
}
