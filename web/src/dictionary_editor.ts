// The dictionary's editor of a definition: CodeMirror, with the window's colours for the words
// of the current language, numbers, colours, the user's names and typos (dictionary_words),
// Tab typing four blanks and any tab that comes otherwise (pasted) becoming four blanks in the
// same step for undo.

import { Compartment, EditorState, StateEffect, StateField, Transaction, Annotation, RangeSetBuilder, type Extension } from '@codemirror/state';
import { Decoration, EditorView, ViewPlugin, keymap, drawSelection, type DecorationSet, type ViewUpdate } from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, isolateHistory } from '@codemirror/commands';
import { makeClassifier, tabChanges, wordSpans, type EditorWordLists, type WordKind } from './dictionary_words';

type Classifier = (word: string) => WordKind;

const setClassifier = StateEffect.define<Classifier>();
const classifierField = StateField.define<Classifier>({
  create: () => () => 'unknown',
  update(value, tr) {
    for (const effect of tr.effects) if (effect.is(setClassifier)) value = effect.value;
    return value;
  },
});

// The page's own changes of the text, which are no edits of the learner.
const byPage = Annotation.define<boolean>();

const marks = new Map<WordKind, Decoration>(
  (['structure', 'statement', 'condition', 'end', 'number', 'colour', 'name', 'unknown'] as const)
    .map((kind) => [kind, Decoration.mark({ class: `cm-word-${kind}` })]));

function colourWords(view: EditorView): DecorationSet {
  const classify = view.state.field(classifierField);
  const builder = new RangeSetBuilder<Decoration>();
  for (const { from, to } of view.visibleRanges) {
    for (let pos = from; pos <= to;) {
      const line = view.state.doc.lineAt(pos);
      for (const [start, end] of wordSpans(line.text))
        builder.add(line.from + start, line.from + end, marks.get(classify(line.text.slice(start, end)))!);
      pos = line.to + 1;
    }
  }
  return builder.finish();
}

const colouring = ViewPlugin.fromClass(
  class {
    decorations: DecorationSet;
    constructor(view: EditorView) {
      this.decorations = colourWords(view);
    }
    update(update: ViewUpdate) {
      if (update.docChanged || update.viewportChanged ||
          update.startState.field(classifierField) !== update.state.field(classifierField))
        this.decorations = colourWords(update.view);
    }
  },
  { decorations: (plugin) => plugin.decorations },
);

// Tabs that come in with an edit become four blanks each in the same transaction.
const noTabs = EditorState.transactionFilter.of((tr) => {
  if (!tr.docChanged) return tr;
  let tab = false;
  tr.changes.iterChanges((_fromA, _toA, _fromB, _toB, inserted) => {
    if (inserted.toString().includes('\t')) tab = true;
  });
  if (!tab) return tr;
  return [tr, { changes: tabChanges(tr.newDoc.toString()), sequential: true }];
});

const fourBlanks = keymap.of([{
  key: 'Tab',
  run: (view) => {
    // A step of its own for undo, so that undo does not take the typing before it along.
    view.dispatch(view.state.update(view.state.replaceSelection('    '), {
      userEvent: 'input', scrollIntoView: true, annotations: isolateHistory.of('full'),
    }));
    return true;
  },
}]);

// A file dropped on the editor is a project for the page to open, not text to insert.
const filesAreProjects = EditorView.domEventHandlers({
  drop: (event) => (event.dataTransfer?.files.length ?? 0) > 0,
});

const theme = EditorView.theme({
  '&': { height: '100%', border: '1px solid #999', background: '#fff' },
  '&.cm-focused': { outline: '2px solid #1a5fd0', outlineOffset: '1px' },
  '.cm-scroller': { fontFamily: '"Courier New", monospace', fontSize: '16px' },
  '.cm-content[aria-readonly="true"]': { background: '#eee' },
});

export class DefinitionEditor {
  private readonly view: EditorView;
  private readonly editable = new Compartment();
  private readonly attributes = new Compartment();
  private classifier: Classifier = () => 'unknown';
  private enabled = false;
  private labels: Record<string, string> = {};

  // `edited` hears every edit of the learner's with the whole text, `moved` every move of the
  // caret (as a position in UTF-16 units).
  constructor(parent: HTMLElement, private readonly edited: (text: string) => void, private readonly moved: (caret: number) => void) {
    this.view = new EditorView({ parent, state: this.makeState('', 0) });
  }

  private makeState(text: string, caret: number): EditorState {
    const listener = EditorView.updateListener.of((update) => {
      const learners = update.transactions.some((tr) => tr.docChanged && !tr.annotation(byPage));
      if (learners) this.edited(update.state.doc.toString());
      if (update.selectionSet || learners) this.moved(update.state.selection.main.head);
    });
    const extensions: Extension[] = [
      drawSelection(),
      history(),
      noTabs,
      fourBlanks,
      keymap.of([...defaultKeymap, ...historyKeymap]),
      classifierField.init(() => this.classifier),
      colouring,
      filesAreProjects,
      theme,
      this.editable.of(this.editableExtension()),
      this.attributes.of(EditorView.contentAttributes.of(this.labels)),
      listener,
    ];
    return EditorState.create({ doc: text, selection: { anchor: Math.min(Math.max(caret, 0), text.length) }, extensions });
  }

  private editableExtension(): Extension {
    return [EditorView.editable.of(this.enabled), EditorState.readOnly.of(!this.enabled)];
  }

  // A definition's text in the editor, with its caret; the undo steps of the one before go.
  show(text: string, caret: number): void {
    this.view.setState(this.makeState(text, caret));
  }

  // Puts `text` in place of the editor's as the page's change (the caret kept where it maps).
  replace(text: string): void {
    const current = this.view.state.doc.toString();
    if (current === text) return;
    let start = 0;
    while (start < current.length && start < text.length && current[start] === text[start]) ++start;
    let end = 0;
    while (end < current.length - start && end < text.length - start &&
           current[current.length - 1 - end] === text[text.length - 1 - end]) ++end;
    this.view.dispatch({
      changes: { from: start, to: current.length - end, insert: text.slice(start, text.length - end) },
      annotations: [byPage.of(true), Transaction.userEvent.of('input')],
    });
  }

  setEnabled(enabled: boolean): void {
    this.enabled = enabled;
    this.view.dispatch({ effects: this.editable.reconfigure(this.editableExtension()) });
  }

  // The words to colour, as the engine lists them; the text is coloured anew.
  setWords(lists: EditorWordLists): void {
    this.classifier = makeClassifier(lists);
    this.view.dispatch({ effects: setClassifier.of(this.classifier) });
  }

  // The editor's accessible name and description.
  setLabels(name: string, description: string): void {
    this.labels = { 'aria-label': name, 'aria-description': description };
    this.view.dispatch({ effects: this.attributes.reconfigure(EditorView.contentAttributes.of(this.labels)) });
  }

  text(): string {
    return this.view.state.doc.toString();
  }

  caret(): number {
    return this.view.state.selection.main.head;
  }

  focus(): void {
    this.view.focus();
  }

  get content(): HTMLElement {
    return this.view.contentDOM;
  }
}
