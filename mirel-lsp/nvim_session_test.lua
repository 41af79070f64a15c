-- A whole editing session in Neovim's own LSP client against the server:
-- outline, a definition jump, a diagnostic that comes and goes with an edit.
local server = os.getenv('MIREL_LSP')
local root = os.getenv('MIREL_PROJECT')
local log = assert(io.open(os.getenv('MIREL_LOG'), 'w'))

local function say(text)
  log:write(text .. '\n')
  log:flush()
end

local function check(ok, what)
  if not ok then
    say('FAIL ' .. what)
    vim.cmd('cquit 1')
  end
  say('ok ' .. what)
end

local function wait(what, condition)
  check(vim.wait(20000, condition, 20), what)
end

vim.o.fileencodings = 'cp932'
vim.cmd('edit ' .. root .. '/main.dde')
local main = vim.api.nvim_get_current_buf()
check(vim.bo[main].fileformat == 'dos', 'the script reads with CR LF line ends')

local id = vim.lsp.start_client({
  name = 'mirel-lsp',
  cmd = { server },
  root_dir = root,
  workspace_folders = { { uri = vim.uri_from_fname(root), name = 'project' } },
  init_options = { debounceMs = 50 },
})
check(id ~= nil, 'the server starts')
vim.lsp.buf_attach_client(main, id)
wait('the server initializes', function()
  local client = vim.lsp.get_client_by_id(id)
  return client ~= nil and client.initialized
end)

-- Outline.
local replies = vim.lsp.buf_request_sync(main, 'textDocument/documentSymbol',
  { textDocument = vim.lsp.util.make_text_document_params(main) }, 20000)
local names = {}
for _, reply in pairs(replies or {}) do
  for _, symbol in ipairs(reply.result or {}) do
    table.insert(names, symbol.name .. '@' .. symbol.selectionRange.start.line .. ':' .. symbol.detail)
  end
end
check(table.concat(names, ' ') == 'counter@1:int counter start@2:start@(x)=x>0 greet@6:function greet(string s)',
  'document symbols: ' .. table.concat(names, ' '))

-- Definition: "shared" on line 5 of main.dde is declared on line 2 of lib.dde.
vim.api.nvim_win_set_cursor(0, { 5, 4 })
vim.lsp.buf.definition()
wait('the definition jump lands in lib.dde', function()
  return vim.api.nvim_buf_get_name(0):match('lib%.dde$') ~= nil
end)
check(vim.api.nvim_win_get_cursor(0)[1] == 2, 'on line 2 (cursor on line ' .. vim.api.nvim_win_get_cursor(0)[1] .. ')')

-- An unclosed string shows a diagnostic on its line; the fix clears it.
vim.api.nvim_set_current_buf(main)
vim.api.nvim_buf_set_lines(main, 4, 5, true, { '  shared("1);' })
wait('a diagnostic appears after the edit', function()
  return #vim.diagnostic.get(main) == 1
end)
local d = vim.diagnostic.get(main)[1]
check(d.lnum == 4, 'on the edited line (line ' .. (d.lnum + 1) .. ': ' .. d.message .. ')')
vim.api.nvim_buf_set_lines(main, 4, 5, true, { '  shared("1");' })
wait('the diagnostic goes after the fix', function()
  return #vim.diagnostic.get(main) == 0
end)

vim.lsp.stop_client(id)
wait('the server ends', function()
  return vim.lsp.get_client_by_id(id) == nil
end)
say('done')
vim.cmd('qall!')
