"""Tracing: every glyph's strokes, and the board and brush of the trace screen."""
